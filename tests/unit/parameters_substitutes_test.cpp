#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/WorkFile.h"
#include "parameters/SubstituteText.h"
#include "parameters/Substitutes.h"
#include "parameters/TextKey.h"
#include "parameters_fixture.h"

namespace {

// Record 1 is the original; the others are candidates.
struct SubstitutesTest : ::testing::Test {
  RecordTable table;
  void Add(const TypeSpec& t) { table.Append(TypeRecord(t)); }
  // Field 2 of the qualifying records of record 1, in rank order.
  std::vector<std::string> Ranked(const Bounds& bounds) const {
    std::vector<std::string> names;
    for (const Substitute& s : SelectSubstitutes(table, bounds, 1)) {
      names.push_back(cp866::ToUtf8(table.Record(s.number).GetField(2), cp866::Controls::kAsIs));
    }
    return names;
  }
  std::vector<std::string> Ranked() const { return Ranked(BoundsOf(table.Record(1))); }
};

TEST_F(SubstitutesTest, EachBoundJustMetQualifiesAndJustMissedDoesNot) {
  struct Case {
    const char* what;
    std::function<void(TypeSpec&, const std::string&)> set;
    std::string met, missed;
  };
  // The original: Uкэ 25, Uкб 30, Iк 0.1, Pк 0.15, h21э 30, fгр 250.
  const Case cases[] = {
      {"Uкэ", [](TypeSpec& t, const std::string& v) { t.uce = v; }, "25", "24.9"},
      {"Uкб", [](TypeSpec& t, const std::string& v) { t.ucb = v; }, "30", "29,9"},
      {"Iк", [](TypeSpec& t, const std::string& v) { t.ic = v; }, "0.1 (имп. 0.2)", "0.099"},
      {"Pк", [](TypeSpec& t, const std::string& v) { t.pc = v; }, "0.15", "0.149"},
      {"h21э", [](TypeSpec& t, const std::string& v) { t.gainMin = v; }, "30", "29"},
      {"fгр", [](TypeSpec& t, const std::string& v) { t.ftMin = v; }, "250", "249"},
  };
  for (const Case& c : cases) {
    table.Clear();
    Add({.name2 = "315А", .ucb = "30"});
    TypeSpec met{.name2 = "met", .ucb = "30"};
    c.set(met, c.met);
    TypeSpec missed{.name2 = "missed", .ucb = "30"};
    c.set(missed, c.missed);
    Add(met);
    Add(missed);
    EXPECT_EQ(Ranked(), std::vector<std::string>{"met"}) << c.what;
  }
}

TEST_F(SubstitutesTest, AFigureTheOriginalLacksSetsNoBound) {
  Add({.name2 = "orig", .ucb = "", .gainMin = "", .ftMin = "-"});
  Add({.name2 = "low", .ucb = "1", .gainMin = "1", .ftMin = "1"});
  Add({.name2 = "none", .ucb = "", .gainMin = "", .ftMin = ""});
  Add({.name2 = "weak", .uce = "20"});
  EXPECT_EQ(Ranked(), (std::vector<std::string>{"low", "none"}));
}

// A figure the candidate lacks does not exclude it: it comes after the full
// matches of its group, fewer unknown figures first, and is marked unknown.
TEST_F(SubstitutesTest, AHoleRanksAfterTheFullMatches) {
  struct Case {
    const char* what;
    std::function<void(TypeSpec&)> clear;
    Figure unknown;
  };
  const Case cases[] = {
      {"Uкэ empty", [](TypeSpec& t) { t.uce = ""; }, Figure::kUce},
      {"Iк nonsense", [](TypeSpec& t) { t.ic = "нет"; }, Figure::kIc},
      {"Pк drawing only", [](TypeSpec& t) { t.pc = "-"; }, Figure::kPc},
      {"h21э neither", [](TypeSpec& t) { t.gainMin = t.gainTypical = ""; }, Figure::kGain},
  };
  for (const Case& c : cases) {
    table.Clear();
    Add({.name2 = "orig"});
    TypeSpec hole{.name2 = "hole"};  // a drop-in, and exactly the bounds
    c.clear(hole);
    Add(hole);
    TypeSpec twoHoles{.name2 = "two", .ftMin = ""};
    c.clear(twoHoles);
    Add(twoHoles);
    Add({.name2 = "full", .uce = "100"});  // far off, but every figure
    Add({.name2 = "other", .package = "TO-92", .drawing = "TO92EBC"});
    Add({.name2 = "low", .uce = "", .ic = "0.09"});  // a figure present and below
    Add(WithoutFigures({.name2 = "nothing"}));       // no bounded figure at all
    EXPECT_EQ(Ranked(), (std::vector<std::string>{"full", "hole", "two", "other"})) << c.what;
    const auto ranked = SelectSubstitutes(table, BoundsOf(table.Record(1)), 1);
    EXPECT_TRUE(ranked[0].Full()) << c.what;
    EXPECT_FALSE(ranked[1].Full()) << c.what;
    EXPECT_TRUE(ranked[1].Unknown(c.unknown)) << c.what;
    EXPECT_FALSE(ranked[1].Unknown(Figure::kFt)) << c.what;
    EXPECT_TRUE(ranked[2].Unknown(Figure::kFt)) << c.what;
  }
}

// A bound from a typical h21э or fгр orders the candidates by closeness either
// way and excludes only below half of it; one from a minimum excludes below.
TEST_F(SubstitutesTest, TypicalBoundsAreSoftMinimumsHard) {
  // The original's bounds: h21э 100 and fгр 300, both typical.
  Add({.name2 = "orig", .gainMin = "", .gainTypical = "100", .ftMin = "", .ftTypical = "300"});
  Add({.name2 = "typical", .gainMin = "", .gainTypical = "150", .ftMin = "", .ftTypical = "300"});
  Add({.name2 = "lowmin", .gainMin = "90", .gainTypical = "200", .ftMin = "300"});
  Add({.name2 = "lowft", .gainMin = "100", .ftMin = "200", .ftTypical = "900"});
  Add({.name2 = "half", .gainMin = "50", .ftMin = "150"});
  Add({.name2 = "below", .gainMin = "49", .ftMin = "300"});
  Add({.name2 = "both", .gainMin = "100", .gainTypical = "5", .ftMin = "300", .ftTypical = "1"});
  const Bounds bounds = BoundsOf(table.Record(1));
  EXPECT_TRUE(bounds.Soft(Figure::kGain));
  EXPECT_TRUE(bounds.Soft(Figure::kFt));
  EXPECT_FALSE(bounds.Soft(Figure::kUce));
  EXPECT_EQ(Ranked(), (std::vector<std::string>{"both", "lowmin", "typical", "lowft", "half"}));
  // The same figures as minimums: hard.
  Bounds hard = bounds;
  hard.soft = {};
  EXPECT_EQ(Ranked(hard), (std::vector<std::string>{"both", "typical"}));
  // A minimum in the record makes its bound hard.
  EXPECT_FALSE(BoundsOf(TypeRecord({.name2 = "x", .gainMin = "40", .gainTypical = "100"}))
                   .Soft(Figure::kGain));
}

// Pк compared like with like, whichever order field 87 gives its figures in.
TEST_F(SubstitutesTest, PowerComparedOnOneBasis) {
  struct Case {
    std::string pc;
    bool qualifies;
    PowerBasis basis;
  };
  // The original: free air 2, case 40.
  const Case cases[] = {
      {"40 (Та<=25°С: 2)", true, PowerBasis::kCase},
      {"65 (Тк<=25°С)", true, PowerBasis::kCase},
      {"1.25 (Тк<=25°С: 12.5)", false, PowerBasis::kCase},  // 12.5 W of 40
      {"40", true, PowerBasis::kMixed},                     // no basis: its 40 against 40
      {"39", false, PowerBasis::kMixed},
      {"3 (без теплоотвода)", true, PowerBasis::kFreeAir},  // free air both: 3 of 2
      {"1.5 (без теплоотвода)", false, PowerBasis::kFreeAir},
  };
  for (const Case& c : cases) {
    table.Clear();
    Add({.name2 = "orig", .package = "TO-220", .drawing = "TO220", .pc = "2 (Тк<=25°С: 40)"});
    Add({.name2 = "cand", .package = "TO-220", .drawing = "TO220", .pc = c.pc});
    const auto ranked = SelectSubstitutes(table, BoundsOf(table.Record(1)), 1);
    ASSERT_EQ(ranked.size(), c.qualifies ? 1u : 0u) << c.pc;
    if (c.qualifies) {
      EXPECT_EQ(ranked[0].powerBasis, c.basis) << c.pc;
    }
  }
  // A typed bound: the candidate's case rating where it gives one.
  table.Clear();
  Add({.name2 = "tip", .pc = "2 (Тк<=25°С: 40)"});
  Add({.name2 = "air", .pc = "30 (без теплоотвода)"});
  Add({.name2 = "small", .pc = "20"});
  Bounds typed;
  typed.least[static_cast<std::size_t>(Figure::kPc)] = 25;
  const auto ranked = SelectSubstitutes(table, typed, 0);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(Get(ranked[0].figures, Figure::kPc), 30);
  EXPECT_EQ(ranked[0].powerBasis, PowerBasis::kFreeAir);
  EXPECT_EQ(Get(ranked[1].figures, Figure::kPc), 40);
  EXPECT_EQ(ranked[1].powerBasis, PowerBasis::kCase);
}

// A Darlington never stands in for a single transistor nor the reverse, nor
// a type with built-in resistors for one without; a damper-diode type comes
// after every plain one, while a damper type takes plain ones as they rank.
TEST_F(SubstitutesTest, KindsOfDevice) {
  struct Case {
    std::string original;  // the mark in the original's Uкэ line
    std::vector<std::string> ranked;
  };
  const Case cases[] = {
      {"", {"plain", "far", "damper"}}, {" [составной]", {"darl"}},
      {" [Darlington]", {"darl"}},      {" [демпфер]", {"damper", "plain", "far"}},
      {" [резисторы]", {"digital"}},
  };
  for (const Case& c : cases) {
    table.Clear();
    Add({.name2 = "orig", .uce = "25" + c.original});
    Add({.name2 = "darl", .uce = "25 [составной]"});
    Add({.name2 = "damper", .uce = "25 [демпфер]"});  // a drop-in, the closest
    Add({.name2 = "plain", .uce = "30"});
    Add({.name2 = "digital", .uce = "25 [резисторы]"});
    Add({.name2 = "far", .package = "TO-92", .drawing = "TO92EBC", .uce = "300"});
    EXPECT_EQ(Ranked(), c.ranked) << c.original;
  }
  const auto ranked = SelectSubstitutes(table, BoundsOf(table.Record(1)), 1);
  EXPECT_TRUE(ranked[0].kinds.resistors);
  // No original: every kind, by fit alone.
  Bounds bounds;
  bounds.least[static_cast<std::size_t>(Figure::kUce)] = 25;
  EXPECT_EQ(SelectSubstitutes(table, bounds, 0).size(), 6u);
}

// Drop-in by outline family and lead order, whatever the package cell says;
// drawings the table does not know compare by package cell and drawing name.
TEST_F(SubstitutesTest, DropInByTheLeads) {
  struct Case {
    std::string package, drawing;  // the candidate's
    Fit fit;
  };
  const Case cases[] = {
      {"TO-126", "TO126", Fit::kDropIn},      {"КТ-27", "KT27", Fit::kDropIn},
      {"TO-126", "MYOWN", Fit::kSamePackage}, {"TO-220", "TO220", Fit::kOther},
      {"КТ-26", "KT26", Fit::kOther},
  };
  for (const Case& c : cases) {
    table.Clear();
    Add({.name2 = "orig", .package = "TO-126", .drawing = "TO126"});
    Add({.name2 = "cand", .package = c.package, .drawing = c.drawing});
    ASSERT_EQ(SelectSubstitutes(table, BoundsOf(table.Record(1)), 1).size(), 1u);
    EXPECT_EQ(SelectSubstitutes(table, BoundsOf(table.Record(1)), 1)[0].fit, c.fit) << c.drawing;
  }
  // TO-218 drawn as TO-3P against TO-3P; drawings of one's own by name.
  const struct {
    TypeSpec orig, cand;
    Fit fit;
  } pairs[] = {
      {{.name2 = "x", .package = "TO-218", .drawing = "TO3P"},
       {.name2 = "x", .package = "TO-3P", .drawing = "TO3P"},
       Fit::kDropIn},
      {{.name2 = "x", .package = "TO-92", .drawing = "TO92EBC"},
       {.name2 = "x", .package = "КТ-26", .drawing = "KT26"},
       Fit::kSamePackage},  // one outline, other leads
      {{.name2 = "x", .package = "ABC", .drawing = "MINE1"},
       {.name2 = "x", .package = "abc", .drawing = "mine1"},
       Fit::kDropIn},
      {{.name2 = "x", .package = "ABC", .drawing = "MINE1"},
       {.name2 = "x", .package = "ABC", .drawing = "MINE2"},
       Fit::kSamePackage},
  };
  for (const auto& p : pairs) {
    table.Clear();
    Add(p.orig);
    Add(p.cand);
    EXPECT_EQ(SelectSubstitutes(table, BoundsOf(table.Record(1)), 1).at(0).fit, p.fit)
        << p.cand.drawing;
  }
}

TEST_F(SubstitutesTest, SamePackageAndLeadsFirstThenClosenessThenTableOrder) {
  Add({.name2 = "orig", .package = "TO-92", .drawing = "TO92EBC"});
  Add({.name2 = "far", .package = "TO-18", .drawing = "TO18", .uce = "250"});
  Add({.name2 = "tie-b", .package = "TO-18", .drawing = "TO18", .ucb = "30"});
  Add({.name2 = "leads", .package = "TO-92", .drawing = "TO92CBE"});
  Add({.name2 = "far-dropin", .package = " to-92", .drawing = "to92ebc", .ic = "1"});
  Add({.name2 = "dropin", .package = "TO-92 ", .drawing = "TO92EBC", .uce = "26"});
  Add({.name2 = "tie-a", .package = "TO-18", .drawing = "TO18", .uce = "30"});
  Add({.name2 = "near", .package = "", .drawing = "", .uce = "26"});
  EXPECT_EQ(Ranked(), (std::vector<std::string>{"dropin", "far-dropin", "leads", "near", "tie-b",
                                                "tie-a", "far"}));
  // tie-b (Uкб 30 for 25) and tie-a (Uкэ 30 for 25) are equally close: table order.
  const auto ranked = SelectSubstitutes(table, BoundsOf(table.Record(1)), 1);
  EXPECT_EQ(ranked[0].fit, Fit::kDropIn);
  EXPECT_EQ(ranked[2].fit, Fit::kSamePackage);
  EXPECT_EQ(ranked[3].fit, Fit::kOther);
}

// Equally close by other figures: ln(30/25) + ln(0.5/0.15) is ln(0.6/0.15)
// but for the last bit of a double. Still a tie, so the catalogue order holds.
TEST_F(SubstitutesTest, EquallyCloseByOtherFiguresIsATie) {
  Add({.name2 = "orig"});
  Add({.name2 = "first", .uce = "30", .pc = "0.5"});
  Add({.name2 = "second", .pc = "0.6"});
  Add({.name2 = "third", .uce = "50", .pc = "0.3"});
  EXPECT_EQ(Ranked(), (std::vector<std::string>{"first", "second", "third"}));
}

// Figures such as 4.44e31 whose distances differ in the last bits: the list
// is in the order OfferedBefore gives, ties in table order, as the fuzz
// target of the work file checks it. A fuzzer found it
// (tests/fuzz/corpus/workfile).
TEST(SubstitutesOrder, TheFuzzersInputIsInOrder) {
  RecordTable table;
  ASSERT_EQ(ReadWorkFile(NPN_FUZZ_CORPUS "/workfile/substitutes-order.wrk", table),
            OpenResult::kLoaded);
  const std::vector<Substitute> found = SelectSubstitutes(table, BoundsOf(table.Record(1)), 1);
  ASSERT_FALSE(found.empty());
  for (std::size_t i = 1; i < found.size(); ++i) {
    const Substitute& p = found[i - 1];
    const Substitute& s = found[i];
    EXPECT_FALSE(OfferedBefore(s, p)) << "place " << i;
    if (!OfferedBefore(p, s)) {
      EXPECT_LT(p.number, s.number) << "place " << i;
    }
  }
}

TEST_F(SubstitutesTest, PackageBoundKeepsThatPackageAlone) {
  Add({.name2 = "orig"});
  Add({.name2 = "to92", .package = "TO-92", .drawing = "TO92EBC"});
  Add({.name2 = "kt13", .package = "kt-13 "});  // Latin, small letters, a blank
  Add({.name2 = "to18", .package = "TO-18"});
  Bounds bounds = BoundsOf(table.Record(1));
  bounds.package = Cp866("  КТ-13 ");
  EXPECT_EQ(Ranked(bounds), std::vector<std::string>{"kt13"});
  bounds.package = "to-92";
  EXPECT_EQ(Ranked(bounds), std::vector<std::string>{"to92"});
  // The fit is against the original's КТ-13, whatever the bound.
  EXPECT_EQ(SelectSubstitutes(table, bounds, 1).front().fit, Fit::kOther);
}

TEST_F(SubstitutesTest, BoundsWithoutAnOriginal) {
  Add({.name2 = "a", .uce = "300", .ic = "0.5"});
  Add({.name2 = "b", .uce = "45", .ic = "1"});
  Add({.name2 = "c", .uce = "300", .ic = "1", .pc = "bad"});
  Bounds bounds;
  bounds.least[static_cast<std::size_t>(Figure::kUce)] = 300;
  bounds.least[static_cast<std::size_t>(Figure::kIc)] = 0.5;
  const auto ranked = SelectSubstitutes(table, bounds, 0);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].number, 1);
  EXPECT_EQ(ranked[1].number, 3);  // Pк bound not in force: "bad" does not matter
  EXPECT_EQ(ranked[0].fit, Fit::kOther);
  EXPECT_DOUBLE_EQ(ranked[0].distance, 0);
  // The distance is kept to 2^-30 of its size.
  EXPECT_NEAR(ranked[1].distance, std::log(2.0), std::log(2.0) * 0x1p-30);
  // No bound at all: every record, in table order.
  EXPECT_EQ(SelectSubstitutes(table, Bounds{}, 0).size(), 3u);
  // A bound of zero is met by any figure and adds no distance.
  bounds.least[static_cast<std::size_t>(Figure::kIc)] = 0;
  EXPECT_EQ(SelectSubstitutes(table, bounds, 0).size(), 2u);
}

TEST(TextKey, NamesCompareWithoutBlanksCaseAndLookAlikes) {
  struct Case {
    std::string typed, name1, name2;
    bool same;
  };
  const Case cases[] = {
      {"KT315A", "КТ   ", "315А", true},  // Latin for Cyrillic
      {"кт315а", "КТ", "315А", true},     // small letters
      {"КТ 315 А", "КТ", "315А", true},   // blanks inside
      {"KT315B", "КТ", "315В", true},     // В / B
      {"KT315Б", "КТ", "315В", false},    // Б is not В
      {"2N3055", "2N   ", "3055", true},  //
      {"2N3O55", "2N", "3055", false},    // O is not 0
      {"MPCXEOH", "МРС", "ХЕОН", true},   // М Р С Х Е О Н
      {"KT31", "КТ", "315А", false},      // the whole name, not its beginning
  };
  for (const Case& c : cases) {
    const TransistorRecord record = MakeRecord({{1, c.name1}, {2, c.name2}});
    EXPECT_EQ(NameKey(Cp866(c.typed)) == NameKey(record), c.same) << c.typed;
  }
  EXPECT_EQ(PackageKey(Cp866(" КТ-13  ")), PackageKey("kt-13"));
  EXPECT_NE(PackageKey("TO-92"), PackageKey("TO-92A"));
}

TEST(SubstituteText, FiguresAndTheBoundsLine) {
  EXPECT_EQ(FigureText(0.15), "0.15");
  EXPECT_EQ(FigureText(250), "250");
  EXPECT_EQ(FigureText(0.1), "0.1");
  EXPECT_EQ(FigureText(std::nullopt), "-");

  const TransistorRecord kt315 = TypeRecord({.name2 = "315А", .gainTypical = "120"});
  Bounds bounds = BoundsOf(kt315);
  const std::string full = "Uкэ>=25 Uкб>=25 Iк>=0.1 Pк>=0.15 h21э>=30 fгр>=250";
  EXPECT_EQ(cp866::ToUtf8(BoundsLine(bounds, 66), cp866::Controls::kAsIs), full);
  EXPECT_EQ(cp866::ToUtf8(BoundsLine(bounds, 40), cp866::Controls::kAsIs),
            "Uкэ>=25 Uкб>=25 Iк>=0.1 Pк>=0.15 ...");
  bounds.package = Cp866(" КТ-13 ");
  EXPECT_EQ(cp866::ToUtf8(BoundsLine(bounds, 80), cp866::Controls::kAsIs), full + " корпус КТ-13");
  EXPECT_EQ(BoundsLine(Bounds{}, 66), "");
  EXPECT_EQ(cp866::ToUtf8(TypeName(kt315), cp866::Controls::kAsIs), "КТ 315А");
}

}  // namespace
