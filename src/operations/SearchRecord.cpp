#include "operations/SearchRecord.h"

#include <string>
#include <string_view>

#include "console/ColourRoles.h"
#include "operations/ProgressNumber.h"
#include "text/Cp866.h"
#include "text/TrimBlanks.h"
#include "widgets/Box.h"
#include "widgets/NameList.h"

namespace {

// The number of the first record whose field 2 begins with `text`, code for
// code, or 0. A text longer than a field 2 cannot be its beginning.
int FindFirstMatch(ProgramState& state, std::string_view text) {
  for (int i = 1; i <= state.recordCount(); ++i) {
    ShowProgressNumber(state, i);
    if (std::string_view(state.records.Record(i).GetField(2)).starts_with(text)) return i;
  }
  return 0;
}

// Searches for the typed text; on a miss says so and waits for a key, which
// stays queued for the command loop.
void SearchFor(ProgramState& state, std::string_view typed) {
  Console& con = state.console;
  con.WriteAt("     Поиск..."_cp866, 11, 33, Attr(ColourRole::kPanel));
  const int found = FindFirstMatch(state, TrimBlanks(typed));
  if (found != 0) {
    SelectRecord(state, found);
    return;
  }
  con.WriteAt(" Не найден "_cp866, 11, 32, Attr(ColourRole::kPanel));
  con.WaitKeyPressed();
}

}  // namespace

void SearchRecord(ProgramState& state) {
  if (state.recordCount() < 2) return;
  OpenMessageBox(state);
  std::string typed;
  // After Esc the box just closes: no search, no notice, no wait.
  const bool escaped =
      state.console.AskLine("Транзистор "_cp866, 10, 29, 10, Attr(ColourRole::kPanel),
                            Attr(ColourRole::kValue), Attr(ColourRole::kControlChar), typed);
  if (!escaped) {
    SearchFor(state, typed);
  }
  RestoreMainScreen(state);
  RedrawPage(state);
  ShowPageLabel(state);
}
