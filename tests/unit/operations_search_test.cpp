#include <gtest/gtest.h>

#include "operations/SearchRecord.h"
#include "operations_fixture.h"

namespace {

struct SearchTest : OperationsTest {
  // Types the text and Enter, queues one more key and runs the search; the
  // extra key ends the wait after a miss and must stay queued either way.
  void Search(std::string_view utf8) {
    Type(utf8);
    terminal.AddKeys({keys::kEnter, keys::kDown});
    SearchRecord(state);
    lastShown = terminal.shown();
    EXPECT_EQ(terminal.keysLeft(), 1u) << utf8;
    EXPECT_EQ(console.ReadKeyWord(), keys::kDown) << utf8;
  }
  // What the terminal showed last during the search.
  Screen lastShown;
  bool NoticeShown() const { return lastShown.RowText(11).find("Не найден") != std::string::npos; }
};

TEST_F(SearchTest, SelectsTheFirstRecordWhoseField2BeginsWithTheText) {
  struct Case {
    std::string text;
    int page, selRow;
  };
  const Case cases[] = {
      {"63", 0, 63}, {"64", 1, 1},    {"504", 7, 63}, {"126", 1, 63}, {"127", 2, 1},
      {"5", 0, 5},   {"50", 0, 50},   {"", 0, 1},     {"   ", 0, 1},  {" 64 ", 1, 1},
      {"64 ", 1, 1}, {"\t2\t", 0, 2},  // TAB is below a blank and trimmed too
  };
  AddNumberedRecords(504);
  for (const Case& c : cases) {
    state.page = 4;
    state.selRow = 30;
    Search(c.text);
    EXPECT_EQ(state.page, c.page) << "'" << c.text << "'";
    EXPECT_EQ(state.selRow, c.selRow) << "'" << c.text << "'";
  }
  EXPECT_FALSE(state.modified);
}

TEST_F(SearchTest, MatchesCodeForCodeOnField2Only) {
  struct Case {
    std::string text;
    int found;  // record number, 0 for none
  };
  AddNames({"47", "31", "315А", "315а", "яЁ1"});
  state.records.Record(2).SetField(1, Cp866("КТ"));
  const Case cases[] = {
      {"315", 3},   // "31" is shorter than the text and cannot match
      {"315а", 4},  // small and capital letters differ
      {"315А", 3},  //
      {"315Б", 0},  //
      {"яЁ", 5},    // bytes above 0x7F
      {"КТ31", 0},  // field 1 is not searched
      {"#2", 0},    //
      {"3 1", 0},   // an inner blank counts
      {"47 ", 1},   // a trailing one does not
      {"4", 1},     //
  };
  for (const Case& c : cases) {
    state.page = 0;
    state.selRow = 2;
    Search(c.text);
    EXPECT_EQ(state.selRow, c.found == 0 ? 2 : c.found) << c.text;
    EXPECT_EQ(NoticeShown(), c.found == 0) << c.text;
  }
}

TEST_F(SearchTest, AsksInTheBoxAndOnAMissShowsTheNoticeAndTheLastNumber) {
  ShowNumbered(70, 1, 3);
  const Screen before = screen();
  terminal.RecordFrames(true);
  Search("9999");
  const Screen& asking = terminal.frames().front();
  EXPECT_EQ(asking.Text(10, 29, 11), "Транзистор ");
  EXPECT_EQ(asking.Attr(10, 29), 0x70);
  EXPECT_EQ(asking.Attr(10, 40), 0x30);
  EXPECT_EQ(asking.Attr(10, 49), 0x30);
  const Screen& notice = lastShown;
  EXPECT_EQ(notice.Text(11, 32, 14), " Не найден ...") << notice.RowText(11);
  EXPECT_EQ(notice.Text(12, 38, 2), "70");
  EXPECT_EQ(notice.Attr(11, 32), 0x70);
  EXPECT_EQ(state.page, 1);
  EXPECT_EQ(state.selRow, 3);
  EXPECT_EQ(screen(), before) << Row(11);
}

TEST_F(SearchTest, TurnsToThePageOfTheMatchAndShowsItsLabel) {
  AddNumberedRecords(140);
  ShowMainWindow();
  Search("130");
  EXPECT_EQ(state.page, 2);
  EXPECT_EQ(state.selRow, 4);
  EXPECT_EQ(Text(1, 73, 6), "стр. 3");
  EXPECT_EQ(Text(6, 4, 8), "N130 130");
  EXPECT_EQ(Text(11, 20, 41), std::string(41, ' '));  // the box is gone
}

TEST_F(SearchTest, EscClosesTheBoxWithoutSearchOrNotice) {
  ShowNumbered(70, 1, 5);
  const Screen before = screen();
  terminal.RecordFrames(true);
  Type("1");
  terminal.AddKeys({keys::kEsc, keys::kF7});
  SearchRecord(state);
  EXPECT_EQ(state.page, 1);
  EXPECT_EQ(state.selRow, 5);
  EXPECT_EQ(screen(), before) << Row(11);
  for (const Screen& frame : terminal.frames()) {
    EXPECT_EQ(frame.RowText(11).find("Не найден"), std::string::npos);
    EXPECT_EQ(frame.RowText(11).find("Поиск"), std::string::npos);
  }
  EXPECT_EQ(terminal.keysLeft(), 1u);  // F7 is the loop's next command
}

TEST_F(SearchTest, ReadsNoMoreThanTheFieldCapacityOfAForeignLengthByte) {
  AddNames({"1", "1234567890"});
  TransistorRecord& foreign = state.records.Record(2);
  foreign.image()[static_cast<std::size_t>(Field(2).offset)] = 255;
  // The bytes after the ten characters belong to field 3 and are not read.
  state.records.Record(2).image()[static_cast<std::size_t>(Field(3).offset)] = 'X';
  Search("1234567890");
  EXPECT_EQ(state.selRow, 2);
  Search("2");
  EXPECT_EQ(state.selRow, 2);  // no match, nothing moved
  EXPECT_TRUE(NoticeShown());
}

}  // namespace
