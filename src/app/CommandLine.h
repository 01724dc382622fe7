#pragma once
// The command line of npn, which starts the full screen only without words.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Answers --help (or -h) with the usage and --version with the version on
// `out`, exit code 0; anything else is an unknown argument: a note and the
// usage on `err`, exit code 2. Without arguments there is nothing to answer
// and the program starts (nullopt).
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);
