#include "mainscreen/NameList.h"

#include <algorithm>

#include "console/Cp866.h"

namespace {
constexpr std::uint8_t kPageLabelAttr = 0x02;  // green on black
constexpr int kColumnsOfGroup[3] = {4, 28, 54};
constexpr const char* pageLabels = "12345678";
}  // namespace

void DrawListEntry(ProgramState& state, int number, std::uint8_t attr) {
  const int s = number - state.page * kNamesPerPage;
  if (s < 1 || s > kNamesPerPage) return;
  const TransistorRecord& record = state.records.Record(number);
  const std::string text = record.GetField(1) + " " + record.GetField(2);
  state.console.WriteAt(text, 3 + (s - 1) % 21, kColumnsOfGroup[(s - 1) / 21], attr);
}

void RedrawPage(ProgramState& state) {
  state.console.SetBackground(1);
  state.console.ClearTextWindow();
  const int first = state.page * kNamesPerPage + 1;
  const int last = std::min(state.recordCount(), state.page * kNamesPerPage + kNamesPerPage);
  for (int n = first; n <= last; ++n) DrawListEntry(state, n, kNameAttr);
}

void ShowPageLabel(ProgramState& state) {
  state.console.WriteAt(Cp866("стр. ") + pageLabels[state.page], 1, 73, kPageLabelAttr);
}

void SelectRecord(ProgramState& state, int number) {
  state.page = (number - 1) / kNamesPerPage;
  state.selRow = number - kNamesPerPage * state.page;
}

void MoveSelection(ProgramState& state, KeyWord key) {
  const int count = state.recordCount();
  int& selRow = state.selRow;
  switch (key) {
    case keys::kUp:
      if (selRow != 1) --selRow;
      break;
    case keys::kDown:
      if (selRow != 63 && state.selectedNumber() != count && count != 0) ++selRow;
      break;
    case keys::kLeft:
      if (selRow >= 22) selRow -= 21;
      break;
    case keys::kRight:
      if (selRow <= 42 && state.selectedNumber() + 21 <= count && count != 0) selRow += 21;
      break;
    case keys::kPgUp:
    case keys::kPgDn:
      if (key == keys::kPgUp ? state.page != 0
                             : state.page != 8 && (state.page + 1) * kNamesPerPage < count) {
        state.page += key == keys::kPgUp ? -1 : 1;
        selRow = 1;
        RedrawPage(state);
        ShowPageLabel(state);
      }
      break;
    default:
      break;
  }
}
