#pragma once
// The program's run from start to end.

#include "state/ProgramState.h"

// Start-up, the command loop and the exit sequence.
void RunMainSequence(ProgramState& state);
