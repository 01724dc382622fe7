#pragma once
// One character cell of the text screen: a code page 866 byte and a PC attribute.

#include <cstdint>

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};
