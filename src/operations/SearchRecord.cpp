#include "operations/SearchRecord.h"

#include <array>
#include <string>
#include <string_view>

#include "console/ColourRoles.h"
#include "operations/ProgressNumber.h"
#include "parameters/TextKey.h"
#include "text/Cp866.h"
#include "text/TrimBlanks.h"
#include "widgets/Box.h"
#include "widgets/NameList.h"

namespace {

// The rules in the order they are tried; the first one that matches any
// record decides. The first is the search as it always was, so whatever it
// found it still finds; the others find what people type as a whole name.
enum class Rule {
  kField2Start,   // field 2 begins with the text, code for code
  kNameStart,     // the whole name's key begins with the text's key
  kNameAnywhere,  // the text's key is somewhere in the whole name's key
};
constexpr std::array kRules = {Rule::kField2Start, Rule::kNameStart, Rule::kNameAnywhere};

struct Query {
  std::string_view text;  // trimmed, code page 866
  std::string key;        // NameKey of the text: the one rule npnwrk find --like uses
};

bool Matches(const TransistorRecord& record, Rule rule, const Query& query) {
  switch (rule) {
    case Rule::kField2Start:
      return std::string_view(record.GetField(2)).starts_with(query.text);
    case Rule::kNameStart:
      return TypedNameMatches(NameKey(record), query.key, NamePlace::kStart);
    case Rule::kNameAnywhere:
      return TypedNameMatches(NameKey(record), query.key, NamePlace::kAnywhere);
  }
  return false;
}

// The number of the first record, from record `from` on and wrapping at the
// end, that the first rule with any match finds; 0 when none does. A text of
// blanks only is the beginning of every field 2.
int FindMatch(ProgramState& state, std::string_view text, int from) {
  const Query query{text, NameKey(text)};
  const int count = state.recordCount();
  for (const Rule rule : kRules) {
    if (rule != Rule::kField2Start && query.key.empty()) break;
    for (int k = 0; k < count; ++k) {
      const int i = (from - 1 + k) % count + 1;
      ShowProgressNumber(state, i);
      if (Matches(state.records.Record(i), rule, query)) return i;
    }
  }
  return 0;
}

// Searches from record `from` on; on a miss says so and waits for a key,
// which stays queued for the command loop.
void SearchFor(ProgramState& state, std::string_view text, int from) {
  Console& con = state.console;
  con.WriteAt("     Поиск..."_cp866, 11, 33, Attr(ColourRole::kPanel));
  const int found = FindMatch(state, text, from);
  if (found != 0) {
    SelectRecord(state, found);
    return;
  }
  con.WriteAt(" Не найден "_cp866, 11, 32, Attr(ColourRole::kPanel));
  con.WaitKeyPressed();
}

void CloseSearch(ProgramState& state) {
  RestoreMainScreen(state);
  RedrawPage(state);
  ShowPageLabel(state);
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
    state.lastSearch = std::string(TrimBlanks(typed));
    SearchFor(state, *state.lastSearch, 1);
  }
  CloseSearch(state);
}

void SearchNext(ProgramState& state) {
  if (!state.lastSearch) {
    SearchRecord(state);
    return;
  }
  if (state.recordCount() < 2) return;
  OpenMessageBox(state);
  SearchFor(state, *state.lastSearch, SelectedNumber(state) % state.recordCount() + 1);
  CloseSearch(state);
}
