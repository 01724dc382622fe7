#include "text/Cp866.h"

#include <array>

#include "text/Utf8.h"

namespace cp866 {
namespace {

// 0x00-0x1F as the PC text screen draws them.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

}  // namespace

char32_t ToCodepoint(std::uint8_t byte, Controls controls) {
  if (byte < 0x20) return controls == Controls::kGlyphs ? kControlGlyphs[byte] : byte;
  if (byte == 0x7F) return controls == Controls::kGlyphs ? 0x2302 : 0x7F;
  if (byte < 0x80) return byte;
  return detail::kHigh[byte - 0x80];
}

std::string ToUtf8(std::string_view bytes, Controls controls) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) utf8::Append(out, ToCodepoint(static_cast<std::uint8_t>(c), controls));
  return out;
}

std::optional<std::string> FromUtf8(std::string_view text, std::size_t* badOffset) {
  std::string out;
  const bool whole = Walk(
      text, [&out](char byte) { out.push_back(byte); },
      [badOffset](std::size_t at) {
        if (badOffset) *badOffset = at;
        return false;
      });
  if (!whole) return std::nullopt;
  return out;
}

std::uint8_t FoldCase(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<std::uint8_t>(byte + 32);
  if (byte >= 0x80 && byte <= 0x8F) return static_cast<std::uint8_t>(byte + 0x20);  // А-П
  if (byte >= 0x90 && byte <= 0x9F) return static_cast<std::uint8_t>(byte + 0x50);  // Р-Я
  if (byte == 0xF0 || byte == 0xF2 || byte == 0xF4 || byte == 0xF6) {
    return static_cast<std::uint8_t>(byte + 1);  // Ё Є Ї Ў
  }
  return byte;
}

}  // namespace cp866

std::string Cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  cp866::Walk(
      utf8, [&out](char byte) { out.push_back(byte); },
      [&out](std::size_t) {
        out.push_back('?');
        return true;
      });
  return out;
}
