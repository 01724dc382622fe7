#include "widgets/KeyBar.h"

#include <array>
#include <string>

#include "console/ColourRoles.h"
#include "text/Cp866.h"

namespace {
constexpr const char* keyDigits = "1234567890";
constexpr std::array<const char*, 10> keyLabels = {"Новый",  "Сохр..", "Просм.", "Редак.",
                                                   "Дубль.", "Сорт..", "Поиск.", "Удал..",
                                                   "Замена", "Выйти "};
constexpr int kKeyBarRow = 25;
constexpr int kKeyBarCellWidth = 8;  // the digit, up to six letters, a gap
}  // namespace

void DrawKeyBar(ProgramState& state) {
  for (int i = 0; i < 10; ++i) {
    const int col = kKeyBarCellWidth * i + 1;
    state.console.WriteAt(std::string(1, keyDigits[i]), kKeyBarRow, col, Attr(ColourRole::kPlain));
    state.console.WriteAt(Cp866(keyLabels[static_cast<std::size_t>(i)]), kKeyBarRow, col + 1,
                          Attr(ColourRole::kValue));
  }
}

std::optional<KeyWord> KeyBarKeyAt(int row, int col) {
  if (row != kKeyBarRow || col < 1 || col > Screen::kCols) return std::nullopt;
  return keys::FunctionKey((col - 1) / kKeyBarCellWidth + 1);
}
