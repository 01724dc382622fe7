#include "operations/BoundsForm.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/FieldLayout.h"
#include "console/ColourRoles.h"
#include "parameters/FieldNumber.h"
#include "parameters/SubstituteText.h"
#include "text/Cp866.h"
#include "text/TrimBlanks.h"
#include "widgets/LineEditor.h"

namespace {

constexpr int kFirstRow = 7;
constexpr int kLabelCol = 16;
constexpr int kNumberWidth = 10;
constexpr std::size_t kFields = kFigureCount + 1;
constexpr std::size_t kPackage = kFigureCount;  // the last field

constexpr std::size_t kPromptLength = 21;
constexpr int kMessageRow = 17;  // below the fields and the soft bounds' hint
constexpr int kMessageWidth = 58;
constexpr std::array<std::string_view, kFields> kLabels = {
    "Uкэmax, В   не менее"_cp866,
    "Uкбmax, В   не менее"_cp866,
    "Iкmax, А    не менее"_cp866,
    "Pкmax, Вт   не менее"_cp866,
    "h21э        не менее"_cp866,
    "fгр, МГц    не менее"_cp866,
    "Корпус"_cp866,
};

// The label of a field, padded so that every value starts in one column.
std::string Prompt(std::size_t field) {
  std::string prompt(kLabels[field]);
  prompt.resize(kPromptLength, ' ');
  return prompt;
}

int RowOf(std::size_t field) {
  return kFirstRow + static_cast<int>(field);
}
int WidthOf(std::size_t field) {
  return field == kPackage ? Field(kPackageField).capacity : kNumberWidth;
}

void DrawForm(Console& con, const std::array<std::string, kFields>& texts) {
  con.ClearTextWindow();
  con.WriteAt("Границы отбора; пустое поле - без границы"_cp866, 5, 16, Attr(ColourRole::kPanel));
  con.WriteAt("~ перед числом - мягкая: отсеивает ниже половины"_cp866, 15, 16,
              Attr(ColourRole::kPanel));
  for (std::size_t i = 0; i < kFields; ++i) {
    const std::string label = Prompt(i);
    con.WriteAt(label, RowOf(i), kLabelCol, Attr(ColourRole::kPanel));
    std::string shown = texts[i];
    shown.resize(static_cast<std::size_t>(WidthOf(i)), ' ');
    con.WriteAt(shown, RowOf(i), kLabelCol + static_cast<int>(label.size()),
                Attr(ColourRole::kValue));
  }
}

// Whether a bound's text is a number and nothing else: digits with at most
// one decimal mark ('.' or ','), a '-' before them allowed.
bool IsPlainNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digit = false, mark = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if ((c == '.' || c == ',') && !mark) {
      mark = true;
    } else {
      return false;
    }
  }
  return digit;
}

// The first figure field that holds something other than a number, if any.
std::optional<std::size_t> FieldNotANumber(const std::array<std::string, kFields>& texts) {
  for (std::size_t i = 0; i < kFigureCount; ++i) {
    std::string text = TrimBlanks(texts[i]);
    TakeSoftMark(text);  // "~" before the number: a soft bound
    if (!text.empty() && !IsPlainNumber(text)) return i;
  }
  return std::nullopt;
}

// Names the field that is not a number below the form, or clears the line.
void ShowNotANumber(Console& con, std::optional<std::size_t> field) {
  std::string text;
  if (field) {
    const std::string_view label = kLabels[*field];
    text = "Не число: "_cp866 + label.substr(0, label.find("  ")) +
           " - исправьте или очистите поле"_cp866;
  }
  text.resize(kMessageWidth, ' ');
  con.WriteAt(text, kMessageRow, kLabelCol, Attr(ColourRole::kPanel));
}

// The bounds of the texts; the original's Pк ratings stay with the Pк bound
// while its text is the one the form began with.
Bounds BoundsFromTexts(const std::array<std::string, kFields>& texts, const Bounds& before) {
  Bounds bounds;
  for (std::size_t i = 0; i < kFigureCount; ++i) {
    std::string text = TrimBlanks(texts[i]);
    bounds.soft[i] = TakeSoftMark(text);
    bounds.least[i] = FirstNumber(text);
  }
  bounds.package = TrimBlanks(texts[kPackage]);
  if (TrimBlanks(texts[static_cast<std::size_t>(Figure::kPc)]) == BoundText(before, Figure::kPc)) {
    bounds.power = before.power;
  }
  return bounds;
}

}  // namespace

bool EditBounds(Console& con, Bounds& bounds) {
  std::array<std::string, kFields> texts;
  for (std::size_t i = 0; i < kFigureCount; ++i) {
    texts[i] = BoundText(bounds, Figure(i));
  }
  texts[kPackage] = TrimBlanks(bounds.package);
  DrawForm(con, texts);

  std::size_t field = 0;
  for (;;) {
    const KeyWord exit =
        EditField(con, Prompt(field), RowOf(field), kLabelCol, WidthOf(field),
                  Attr(ColourRole::kPanel), Attr(ColourRole::kValue), texts[field], keys::kEnter);
    if (exit == keys::kEnter) {
      // A bound that is not a number is not taken as its first digits: the
      // form says which one and stays open on it.
      const std::optional<std::size_t> wrong = FieldNotANumber(texts);
      ShowNotANumber(con, wrong);
      if (wrong) {
        field = *wrong;
        continue;
      }
    }
    if (exit == keys::kEsc || exit == keys::kEnter) {
      con.HideCursor();
      if (exit == keys::kEsc) return false;
      bounds = BoundsFromTexts(texts, bounds);
      return true;
    }
    const bool back = exit == keys::kUp || exit == keys::kLeft;
    field = (field + (back ? kFields - 1 : 1)) % kFields;
  }
}
