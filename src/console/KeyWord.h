#pragma once
// Key codes as the PC keyboard delivers them: scan code in the high byte,
// character in the low byte (0 for function and cursor keys).

#include <cstdint>

using KeyWord = std::uint16_t;

namespace keys {
inline constexpr KeyWord kEnter = 0x1C0D;
inline constexpr KeyWord kEsc = 0x011B;
inline constexpr KeyWord kBackspace = 0x0E08;
inline constexpr KeyWord kTab = 0x0F09;
inline constexpr KeyWord kF1 = 0x3B00;
inline constexpr KeyWord kF2 = 0x3C00;
inline constexpr KeyWord kF3 = 0x3D00;
inline constexpr KeyWord kF4 = 0x3E00;
inline constexpr KeyWord kF5 = 0x3F00;
inline constexpr KeyWord kF6 = 0x4000;
inline constexpr KeyWord kF7 = 0x4100;
inline constexpr KeyWord kF8 = 0x4200;
inline constexpr KeyWord kF9 = 0x4300;
inline constexpr KeyWord kF10 = 0x4400;
inline constexpr KeyWord kF11 = 0x8500;
inline constexpr KeyWord kF12 = 0x8600;
inline constexpr KeyWord kHome = 0x4700;
inline constexpr KeyWord kUp = 0x4800;
inline constexpr KeyWord kPgUp = 0x4900;
inline constexpr KeyWord kLeft = 0x4B00;
inline constexpr KeyWord kRight = 0x4D00;
inline constexpr KeyWord kEnd = 0x4F00;
inline constexpr KeyWord kDown = 0x5000;
inline constexpr KeyWord kPgDn = 0x5100;
inline constexpr KeyWord kIns = 0x5200;
inline constexpr KeyWord kDel = 0x5300;
inline constexpr KeyWord kAltF1 = 0x6800;
// Ctrl-@ has no character of its own; the PC reports it as scan code 3.
inline constexpr KeyWord kCtrlAt = 0x0300;

// F1 ... F10 by number 1 ... 10.
constexpr KeyWord FunctionKey(int n) {
  return static_cast<KeyWord>((0x3A + n) << 8);
}
// A typed character (code page 866 byte, 1 ... 255) as a key.
constexpr KeyWord CharKey(std::uint8_t ch) {
  return ch;
}
}  // namespace keys
