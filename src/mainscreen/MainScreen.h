#pragma once
// The main window's frame around the name list.

#include "state/ProgramState.h"

// Draws the list window's frame and makes the list area the text window.
void DrawMainFrame(ProgramState& state);
