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
int SequenceLength(std::uint8_t lead);

bool IsContinuation(std::uint8_t byte);

struct Decoded {
  char32_t codepoint;
  std::size_t length;  // bytes taken
};

// The character that begins at text[at]. Nothing when it is not well-formed:
// cut short, a byte that does not continue it, an overlong form, a surrogate,
// or beyond U+10FFFF.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at);

// Appends the UTF-8 form of one code point.
void Append(std::string& out, char32_t cp);

}  // namespace utf8
