#pragma once
// The function-key bar on row 25.

#include <optional>

#include "console/KeyWord.h"
#include "state/ProgramState.h"

void DrawKeyBar(ProgramState& state);
// The key whose digit or label is drawn at the cell (F1 ... F10, each eight
// columns of row 25 wide); nothing off the key bar.
std::optional<KeyWord> KeyBarKeyAt(int row, int col);
