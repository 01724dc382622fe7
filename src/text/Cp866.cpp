#include "text/Cp866.h"

#include <array>
#include <cstdlib>

#include "text/Utf8.h"

namespace cp866 {
namespace {

// 0x00-0x1F as the PC text screen draws them.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// 0x80-0xFF.
constexpr std::array<char32_t, 128> kHigh = {
    // А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0-0xDF: shades, box drawing, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F,
    // Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ nbsp
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x2116, 0x00A4, 0x25A0, 0x00A0};

}  // namespace

char32_t ToCodepoint(std::uint8_t byte, Controls controls) {
  if (byte < 0x20) return controls == Controls::kGlyphs ? kControlGlyphs[byte] : byte;
  if (byte == 0x7F) return controls == Controls::kGlyphs ? 0x2302 : 0x7F;
  if (byte < 0x80) return byte;
  return kHigh[byte - 0x80];
}

std::optional<std::uint8_t> FromCodepoint(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  // А..п and р..я are contiguous in both tables.
  if (cp >= 0x0410 && cp <= 0x043F) return static_cast<std::uint8_t>(cp - 0x0410 + 0x80);
  if (cp >= 0x0440 && cp <= 0x044F) return static_cast<std::uint8_t>(cp - 0x0440 + 0xE0);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view bytes, Controls controls) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) utf8::Append(out, ToCodepoint(static_cast<std::uint8_t>(c), controls));
  return out;
}

std::optional<std::string> FromUtf8(std::string_view text, std::size_t* badOffset) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = utf8::DecodeAt(text, i);
    const auto byte = decoded ? FromCodepoint(decoded->codepoint) : std::nullopt;
    if (!byte) {
      if (badOffset) *badOffset = i;
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
    i += decoded->length;
  }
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
  auto bytes = cp866::FromUtf8(utf8);
  if (!bytes) std::abort();
  return *bytes;
}
