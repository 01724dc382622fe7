#include "console/Screen.h"

#include "text/Cp866.h"

Cell Screen::Get(int row, int col) const {
  if (!Inside(row, col)) return Cell{};
  return cells_[(row - 1) * kCols + (col - 1)];
}

void Screen::Set(int row, int col, Cell cell) {
  if (Inside(row, col)) cells_[(row - 1) * kCols + (col - 1)] = cell;
}

std::string Screen::Bytes(int row, int col, int len) const {
  std::string out;
  for (int i = 0; i < len; ++i) out.push_back(static_cast<char>(Get(row, col + i).ch));
  return out;
}

std::string Screen::Text(int row, int col, int len) const {
  return cp866::ToUtf8(Bytes(row, col, len), cp866::Controls::kGlyphs);
}
