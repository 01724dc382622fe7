#pragma once
// Code page 866 <-> Unicode. The program keeps all text as 866 bytes; these
// conversions are used only where text meets the terminal or a UTF-8 file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp866 {

// How the bytes 0x00-0x1F and 0x7F come out: as the PC screen's glyphs
// (smileys, arrows, the house) or as the control characters themselves.
enum class Controls { kGlyphs, kAsIs };

char32_t ToCodepoint(std::uint8_t byte, Controls controls);
std::optional<std::uint8_t> FromCodepoint(char32_t cp);

std::string ToUtf8(std::string_view bytes, Controls controls);

// Decodes UTF-8 into 866 bytes. Gives nothing when the text is not valid
// UTF-8 or holds a character without an 866 byte; `badOffset` then names the
// byte offset of the first offending character.
std::optional<std::string> FromUtf8(std::string_view utf8, std::size_t* badOffset = nullptr);

// Case folding of the 866 letters (Latin and Cyrillic) to small letters.
std::uint8_t FoldCase(std::uint8_t byte);

}  // namespace cp866

// The 866 bytes of a UTF-8 literal of the program's own texts. Every
// character must have an 866 byte; anything else is a programming error and
// aborts.
std::string Cp866(std::string_view utf8);
