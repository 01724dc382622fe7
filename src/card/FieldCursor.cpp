#include "card/FieldCursor.h"

namespace {
constexpr FieldNo kCodeField = 3;  // the code under the name's second part
constexpr FieldNo kFirstCell = ParameterRow(1);
constexpr FieldNo kLastCell = kFirstLimitLine - 1;
constexpr FieldNo kLastField = kFieldCount;

FieldNo MoveUp(FieldNo field) {
  if (field == kCodeField) return 2;
  if (field < kFirstCell) return field;  // fields 1, 2 and 4 have nothing above
  if (field < ParameterRow(2)) return kCodeField;
  if (field <= kFirstLimitLine) return field - kParameterCells;
  return field - 1;
}

FieldNo MoveDown(FieldNo field) {
  if (field < kCodeField) return kCodeField;
  if (field < kFirstCell) return kFirstCell;
  // The last row's seventh cell has no limit line under it; it goes to the
  // last one, as the sixth cell does.
  if (field == kLastCell) return kLastField;
  if (field < kFirstLimitLine) return field + kParameterCells;
  if (field < kLastField) return field + 1;
  return field;
}
}  // namespace

FieldNo MoveFieldCursor(FieldNo field, KeyWord key) {
  switch (key) {
    case keys::kUp:
      return MoveUp(field);
    case keys::kDown:
      return MoveDown(field);
    case keys::kLeft:
      return field > 1 ? field - 1 : field;
    case keys::kRight:
      return field < kLastField ? field + 1 : field;
    default:
      return field;
  }
}
