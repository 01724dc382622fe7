#pragma once
// Code page 866 <-> Unicode. The program keeps all text as 866 bytes; these
// conversions are used only where text meets the terminal or a UTF-8 file.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/Utf8.h"

namespace cp866 {

// How the bytes 0x00-0x1F and 0x7F come out: as the PC screen's glyphs
// (smileys, arrows, the house) or as the control characters themselves.
enum class Controls { kGlyphs, kAsIs };

namespace detail {
// 0x80-0xFF.
inline constexpr std::array<char32_t, 128> kHigh = {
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
}  // namespace detail

char32_t ToCodepoint(std::uint8_t byte, Controls controls);
// The 866 byte of a character; nothing when it has none.
constexpr std::optional<std::uint8_t> FromCodepoint(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  // А..п and р..я are contiguous in both tables.
  if (cp >= 0x0410 && cp <= 0x043F) return static_cast<std::uint8_t>(cp - 0x0410 + 0x80);
  if (cp >= 0x0440 && cp <= 0x044F) return static_cast<std::uint8_t>(cp - 0x0440 + 0xE0);
  for (std::size_t i = 0; i < detail::kHigh.size(); ++i) {
    if (detail::kHigh[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view bytes, Controls controls);

// Decodes UTF-8 into 866 bytes. Gives nothing when the text is not valid
// UTF-8 or holds a character without an 866 byte; `badOffset` then names the
// byte offset of the first offending character.
std::optional<std::string> FromUtf8(std::string_view utf8, std::size_t* badOffset = nullptr);

// Case folding of the 866 letters (Latin and Cyrillic) to small letters.
std::uint8_t FoldCase(std::uint8_t byte);

// Goes through UTF-8 text a character at a time: put(byte) for each that has
// an 866 byte; for one that has none, or a byte that is not UTF-8, bad(offset)
// says whether to go on past it. False when it stopped.
template <class Put, class Bad>
constexpr bool Walk(std::string_view utf8, Put put, Bad bad) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto decoded = utf8::DecodeAt(utf8, i);
    const auto byte = decoded ? FromCodepoint(decoded->codepoint) : std::nullopt;
    if (byte) {
      put(static_cast<char>(*byte));
      i += decoded->length;
    } else if (bad(i)) {
      i += decoded ? decoded->length : 1;
    } else {
      return false;
    }
  }
  return true;
}

// True when the text is UTF-8 and every character of it has an 866 byte: for
// static_assert on tables of the program's texts kept as UTF-8.
constexpr bool Encodable(std::string_view utf8) {
  return Walk(
      utf8, [](char) {}, [](std::size_t) { return false; });
}

// A program text's 866 bytes: a string_view of bytes kept for the whole
// run, which also turns into a std::string where one is wanted and joins
// with strings and characters by +.
struct Text : std::string_view {
  constexpr explicit Text(std::string_view bytes) : std::string_view(bytes) {}
  // NOLINTNEXTLINE(google-explicit-constructor): used where a string is
  operator std::string() const { return std::string(data(), size()); }
};
inline std::string operator+(Text a, std::string_view b) {
  return std::string(a).append(b);
}
inline std::string operator+(const std::string& a, Text b) {
  return std::string(a).append(b);
}
inline std::string operator+(Text a, char b) {
  return std::string(a) + b;
}
inline std::string operator+(char a, Text b) {
  return std::string(1, a).append(b);
}

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  // NOLINTNEXTLINE(google-explicit-constructor): a literal stands for it
  consteval Utf8Literal(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  char text[N]{};
};

// At most N bytes and how many of them are used.
template <std::size_t N>
struct EncodedText {
  std::array<char, N> bytes{};
  std::size_t size = 0;
};

// Not constexpr: calling it while compiling is an error that names it.
inline void ProgramTextHasACharacterWithoutACodePage866Byte() {}

// The 866 bytes of a UTF-8 literal, made while the program is compiled. A
// character without an 866 byte (or text that is not UTF-8) calls the
// function above, which a constant expression may not: the build fails.
template <std::size_t N>
consteval EncodedText<N> Encode(const char (&utf8)[N]) {
  EncodedText<N> out;
  Walk(
      std::string_view(utf8, N - 1), [&out](char byte) { out.bytes[out.size++] = byte; },
      [](std::size_t) {
        ProgramTextHasACharacterWithoutACodePage866Byte();
        return false;
      });
  return out;
}

template <Utf8Literal utf8>
inline constexpr auto kEncoded = Encode(utf8.text);

// The 866 bytes of the literal, kept for the whole run: cp866::kText<"Поиск">.
template <Utf8Literal utf8>
inline constexpr std::string_view kText{kEncoded<utf8>.bytes.data(), kEncoded<utf8>.size};

}  // namespace cp866

// The program's texts: "Поиск"_cp866 is the 866 bytes of the literal, made
// when the program is built, so a text without an 866 form fails the build.
// The bytes are kText's, a constant made while compiling either way; the
// operator itself is constexpr rather than consteval because clang 14
// crashes on a consteval result of class type passed straight to a call.
template <cp866::Utf8Literal utf8>
constexpr cp866::Text operator""_cp866() {
  return cp866::Text(cp866::kText<utf8>);
}

// The 866 bytes of UTF-8 text made at run time from texts that are known to
// convert (checked with cp866::Encodable when the program is built) and of
// test data; a character without an 866 byte, or a byte that is not UTF-8,
// becomes '?'.
std::string Cp866(std::string_view utf8);
