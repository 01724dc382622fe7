#pragma once
// Text folded for comparing what people type: case folded, and the Cyrillic
// letters that look like Latin ones taken as those Latin letters, so "KT315A"
// typed in Latin is the Cyrillic КТ315А of the catalogue.

#include <string>
#include <string_view>

// A code page 866 character folded to its small letter, a Cyrillic look-alike
// of a Latin letter (а в е к м н о р с т х) turned into that Latin letter.
char FoldedChar(char c);
// Every character of code page 866 text folded.
std::string FoldedText(std::string_view text);
