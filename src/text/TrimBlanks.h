#pragma once
// Trimming of code page 866 text, for the record layer and the screens alike.

#include <string>
#include <string_view>

// The text without leading and trailing characters of code 0x20 or below.
std::string TrimBlanks(std::string_view text);
