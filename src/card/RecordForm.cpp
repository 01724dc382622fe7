#include "card/RecordForm.h"

#include <optional>

#include "card/FieldCursor.h"
#include "card/FieldEditor.h"
#include "card/RecordCard.h"
#include "console/ColourRoles.h"
#include "text/Cp866.h"
#include "widgets/Box.h"
#include "widgets/NameList.h"

namespace {
constexpr int kQuestionRow = 21;
constexpr int kQuestionCol = 30;
constexpr int kQuestionCells = 24;  // the question and its answer mark
constexpr FieldNo kNameField = 2;

// Appends the record of a new or duplicated entry and draws its card; gives
// nothing when the table is full or there is nothing to copy.
TransistorRecord* StartNewRecord(ProgramState& state, FormMode mode) {
  const bool isCopy = mode == FormMode::kDuplicate;
  if (state.recordCount() >= RecordTable::kMaxRecords) return nullptr;
  if (isCopy && state.recordCount() == 0) return nullptr;
  DrawCardFrame(state, "НОВЫЙ  ТРАНЗИСТОР"_cp866);
  TransistorRecord& record = state.records.Append();
  if (isCopy) {
    const TransistorRecord& source = SelectedRecord(state);
    for (FieldNo n = 1; n <= kFieldCount; ++n) record.SetField(n, source.GetField(n));
    ShowRecordCard(state, CardFrame::kKeep);
  }
  return &record;
}

TransistorRecord* StartRecord(ProgramState& state, FormMode mode) {
  if (mode != FormMode::kEdit) return StartNewRecord(state, mode);
  if (state.recordCount() == 0) return nullptr;
  ShowRecordCard(state, CardFrame::kDraw);
  return &SelectedRecord(state);
}

// Asks " Закончить ввод ?"; on No blanks the question again.
bool AskFinish(Console& con) {
  if (con.AskYesNo(" Закончить ввод ?"_cp866, kQuestionRow, kQuestionCol, Attr(ColourRole::kPlain),
                   'Y')) {
    return true;
  }
  con.WriteAt(std::string(kQuestionCells, ' '), kQuestionRow, kQuestionCol,
              Attr(ColourRole::kPanel));
  return false;
}

// Runs the field editor over the card until Esc and a yes end it.
void EditFields(Console& con, TransistorRecord& record) {
  FieldNo fieldCursor = 1;
  std::optional<KeyWord> lastKey;
  for (;;) {
    if (lastKey) fieldCursor = MoveFieldCursor(fieldCursor, *lastKey);
    if (lastKey == keys::kEsc && AskFinish(con)) return;
    const FieldPlace& place = Field(fieldCursor);
    const std::string before = record.GetField(fieldCursor);
    std::string text = before;
    try {
      lastKey = EditCardField(con, text, "", place.cardRow, place.cardCol, place.capacity);
    } catch (...) {
      // Whatever stops the program mid-field (a hang-up, an error) finds
      // what was typed so far in the record, for the emergency copy. A field
      // only looked at stays as it was.
      std::string shown = before;
      if (shown.size() < text.size()) shown.resize(text.size(), ' ');
      if (text != shown) record.SetField(fieldCursor, text);
      throw;
    }
    record.SetField(fieldCursor, text);
  }
}

// A blank second name part shows as "пусто", so the entry can be seen in the list.
void FillEmptyName(TransistorRecord& record) {
  const std::string name = record.GetField(kNameField);
  const std::string blanks(static_cast<std::size_t>(Field(kNameField).capacity), ' ');
  if (name.empty() || name == blanks) record.SetField(kNameField, "пусто"_cp866);
}
}  // namespace

void EditRecord(ProgramState& state, FormMode mode) {
  const bool modifiedBefore = state.modified;
  TransistorRecord* record = StartRecord(state, mode);
  if (!record) return;
  state.console.WriteAt("Esc - выход"_cp866, 22, 36, Attr(ColourRole::kPanel));
  state.modified = true;
  // Left open when something stops the program mid-form, for the stop to see.
  if (mode == FormMode::kNew) state.newForm = {state.recordCount(), modifiedBefore};
  EditFields(state.console, *record);
  state.newForm = {};
  FillEmptyName(*record);
  RestoreMainScreen(state);
  RedrawPage(state);
  state.console.HideCursor();
}
