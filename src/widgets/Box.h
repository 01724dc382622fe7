#pragma once
// The boxes that open over the main window: a framed box with a shadow, the
// small message box, and the restore that closes either.

#include <string>
#include <string_view>

#include "state/ProgramState.h"

// Saves rows 1-24 and opens a light-grey box with a double frame from
// (left, top) to (right, bottom) and a shadow two columns right and one row
// down; its inside becomes the text window, cleared. `bottom` is at most 23.
void OpenBox(ProgramState& state, int left, int top, int right, int bottom, std::string_view title);
// The small message box: columns 20-60, rows 9-13 (text window rows 10-12).
void OpenMessageBox(ProgramState& state);
// A file name as the message box can show it (38 columns): in code page 866
// where it has the characters, control bytes as "?", its end kept when it is
// too long.
std::string ShownFileName(const std::string& path);
// Puts rows 1-24 back and makes the list area the text window again.
void RestoreMainScreen(ProgramState& state);
