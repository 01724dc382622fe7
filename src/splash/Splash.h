#pragma once
#include "mainscreen/ProgramState.h"

// The start-up animation with its tone.
void PlaySplash(ProgramState& state);
