#pragma once
// The fixed frame of the data-sheet card: 21 lines of 69 characters, drawn at
// column 6 of rows 2 to 22.

#include <array>
#include <string>

inline constexpr int kCardTemplateLines = 21;
inline constexpr int kCardTemplateWidth = 69;
inline constexpr int kCardTop = 2;   // screen row of the first line
inline constexpr int kCardLeft = 6;  // screen column of every line's first character

// The lines as code page 866 bytes, top to bottom.
std::array<std::string, kCardTemplateLines> CardTemplate();
