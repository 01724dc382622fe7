#include "operations/DeleteRecord.h"

#include "console/ColourRoles.h"
#include "text/Cp866.h"
#include "widgets/Box.h"
#include "widgets/NameList.h"

void DeleteRecord(ProgramState& state) {
  if (state.recordCount() < 2) return;
  OpenMessageBox(state);
  if (!state.console.AskYesNo("Действительно удалить "_cp866, 11, 27, Attr(ColourRole::kPanel),
                              'Y')) {
    RestoreMainScreen(state);
    RedrawPage(state);
    return;
  }
  state.modified = true;
  const int n = SelectedNumber(state);
  // The selection stays on its place, which the next record moves into;
  // only when the last record goes does it step back onto the new last one,
  // which may be on the page before.
  if (n == state.recordCount()) SelectRecord(state, n - 1);
  state.records.Remove(n);
  RestoreMainScreen(state);
  RedrawPage(state);
  ShowPageLabel(state);
}
