#pragma once
// The program's one UTF-8 reader and writer: the terminal's typed keys, the
// code page 866 conversions and npnwrk's text files all go through it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace utf8 {

// How many bytes the character that `lead` begins has: 1 for ASCII, 2 to 4
// for a lead byte, 0 for a byte that cannot begin a character (a
// continuation byte, 0xC0, 0xC1, 0xF5-0xFF).
constexpr int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

constexpr bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

struct Decoded {
  char32_t codepoint;
  std::size_t length;  // bytes taken
};

// The character that begins at text[at]. Nothing when it is not well-formed:
// cut short, a byte that does not continue it, an overlong form, a surrogate,
// or beyond U+10FFFF. Usable at compile time, for the program's own texts.
constexpr std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  const int length = SequenceLength(lead);
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  if (length == 1) return Decoded{lead, 1};
  // The lead byte's payload bits: 5, 4 or 3 of them.
  char32_t cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(k)]);
    if (!IsContinuation(next)) return std::nullopt;
    cp = (cp << 6) | (next & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return std::nullopt;
  return Decoded{cp, static_cast<std::size_t>(length)};
}

// Appends the UTF-8 form of one code point.
void Append(std::string& out, char32_t cp);

}  // namespace utf8
