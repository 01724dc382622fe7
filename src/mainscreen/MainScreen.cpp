#include "mainscreen/MainScreen.h"

#include <array>

#include "console/Cp866.h"

namespace {
constexpr std::uint8_t kFrameAttr = 0x17;   // white on blue
constexpr std::uint8_t kTitleAttr = 0x70;   // black on light grey
constexpr std::uint8_t kShadowAttr = 0x07;  // light grey on black
constexpr std::uint8_t kKeyDigitAttr = 0x07;
constexpr std::uint8_t kKeyLabelAttr = 0x30;  // black on cyan
constexpr int kBlue = 1;
constexpr int kLightGrey = 7;
constexpr const char* keyDigits = "1234567890";
constexpr std::array<const char*, 10> keyLabels = {"Новый",  "Сохр..", "Просм.", "Редак.",
                                                   "Дубль.", "Сорт..", "Поиск.", "Удал..",
                                                   "      ", "Выйти "};
}  // namespace

void SelectListArea(ProgramState& state) {
  state.console.SetTextWindow(3, 3, 78, 23);
}

void DrawMainFrame(ProgramState& state) {
  Console& con = state.console;
  con.SetFrameChars('\xBA', '\xCD', '\xBC', '\xBB', '\xC8', '\xC9');  // ║ ═ ╝ ╗ ╚ ╔
  con.DrawFrame(2, 2, 79, 24, kFrameAttr, kTitleAttr, Cp866("  ТРАНЗИСТОРЫ  "));
  SelectListArea(state);
  con.SetBackground(kBlue);
  con.ClearTextWindow();
}

void OpenMessageBox(ProgramState& state) {
  Console& con = state.console;
  con.SaveScreenRect(1, 1, 80, 24, state.savedScreen);
  for (int row = 10; row <= 14; ++row) con.ChangeAttribute(41, row, 22, kShadowAttr);
  con.DrawFrame(20, 9, 60, 13, kBoxTextAttr, kBoxTextAttr, "");
  con.SetTextWindow(21, 10, 59, 12);
  con.SetBackground(kLightGrey);
  con.ClearTextWindow();
}

void RestoreMainScreen(ProgramState& state) {
  state.console.RestoreScreenRect(state.savedScreen);
  SelectListArea(state);
}

void DrawKeyBar(ProgramState& state) {
  for (int i = 0; i < 10; ++i) {
    state.console.WriteAt(std::string(1, keyDigits[i]), 25, 8 * i + 1, kKeyDigitAttr);
    state.console.WriteAt(Cp866(keyLabels[static_cast<std::size_t>(i)]), 25, 8 * i + 2,
                          kKeyLabelAttr);
  }
}
