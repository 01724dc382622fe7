#pragma once
// Helpers shared by the sort, search and delete tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainscreen/MainScreen.h"
#include "support/TestSupport.h"
#include "widgets/KeyBar.h"
#include "widgets/NameList.h"

// A program whose main window is drawn as the command loop finds it.
struct OperationsProgram : TestProgram {
  void ShowMainWindow() {
    DrawMainFrame(state);
    DrawKeyBar(state);
    RedrawPage(state);
    ShowPageLabel(state);
  }
  // `count` numbered records with the main window drawn and the selection
  // on page `page`, position `selRow`.
  void ShowNumbered(int count, int page, int selRow) {
    AddNumberedRecords(count);
    state.page = page;
    state.selRow = selRow;
    ShowMainWindow();
  }
  // One record per UTF-8 field 2 value; field 1 is "#<number>", so a record
  // can be told apart from another with the same field 2.
  void AddNames(const std::vector<std::string>& field2) {
    for (const std::string& name : field2) {
      std::string tag = std::to_string(state.recordCount() + 1);
      tag.insert(0, 1, '#');
      state.records.Append(MakeRecord({{1, tag}, {2, name}}));
    }
  }
  // The 16 cells of position s (1 ... 63) of the page shown, blanks at the
  // end dropped.
  std::string Entry(int s) const {
    const ListCell cell = ListPosition(s);
    std::string text = Text(cell.row, cell.col, 16);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // Field 2 of every record, in table order, as UTF-8.
  std::vector<std::string> Field2List() const { return FieldList(2); }
  std::vector<std::string> Field1List() const { return FieldList(1); }

 private:
  std::vector<std::string> FieldList(FieldNo n) const {
    std::vector<std::string> out;
    for (int i = 1; i <= state.recordCount(); ++i) {
      out.push_back(cp866::ToUtf8(state.records.Record(i).GetField(n), cp866::Controls::kAsIs));
    }
    return out;
  }
};

struct OperationsTest : ::testing::Test, OperationsProgram {};
