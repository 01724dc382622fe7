#pragma once
// The npnwrk commands: the catalogue's work file to and from CSV, its check,
// and package pictures to and from PNG.

#include <ostream>
#include <string>
#include <vector>

// Runs one command line (without the program name) and gives the exit code:
// kExitOk, kExitBadData or kExitBadUsage (ToolErrors.h). Results that are
// text go to `out`, messages to `err`, one line each. `outIsTerminal` says
// that `out` is a terminal: export then writes to it only when asked by
// "-o -", since the records' raw bytes could retitle or clear it.
int RunNpnwrk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool outIsTerminal = false);
