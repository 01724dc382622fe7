#include "text/LookAlikes.h"

#include <cstdint>

#include "text/Cp866.h"

namespace {

// Small Cyrillic letters (code page 866) and the Latin letters they look like
// as capitals: А/A В/B Е/E К/K М/M Н/H О/O Р/P С/C Т/T Х/X.
struct LookAlike {
  std::uint8_t cyrillic;
  char latin;
};
constexpr LookAlike kLookAlikes[] = {
    {0xA0, 'a'}, {0xA2, 'b'}, {0xA5, 'e'}, {0xAA, 'k'}, {0xAC, 'm'}, {0xAD, 'h'},
    {0xAE, 'o'}, {0xE0, 'p'}, {0xE1, 'c'}, {0xE2, 't'}, {0xE5, 'x'},
};

}  // namespace

char FoldedChar(char c) {
  const std::uint8_t small = cp866::FoldCase(static_cast<std::uint8_t>(c));
  for (const LookAlike& pair : kLookAlikes) {
    if (pair.cyrillic == small) return pair.latin;
  }
  return static_cast<char>(small);
}

std::string FoldedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) out += FoldedChar(c);
  return out;
}
