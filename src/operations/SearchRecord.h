#pragma once
#include "state/ProgramState.h"

// Asks for a type name and selects the first record that matches it: the
// beginning of the name's second part exactly, else the whole name's
// beginning, else the text anywhere in the whole name, the last two without
// case and with look-alike Latin and Cyrillic letters taken as one.
void SearchRecord(ProgramState& state);
// Repeats the last search from the record after the selection, wrapping at
// the end; without an earlier search it asks as SearchRecord does.
void SearchNext(ProgramState& state);
