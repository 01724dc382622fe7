#pragma once
// What each package drawing of the catalogue shows of its leads: the order
// of the leads, the view it is given in, and the outline family, so that two
// drawings of one outline with one lead order are known to fit the same
// board whatever the package cell says (КТ-27 and TO-126, TO-218 and TO-3P).
// A drawing of the user's own that the table does not know has no entry.

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/TransistorRecord.h"

enum class LeadView {
  kFront,   // marking side towards the viewer, leads down, left to right
  kBottom,  // seen from the lead side
  kTop,     // seen from above (surface-mount parts): pins 1, 2, 3
};

struct DrawingLeads {
  std::string_view drawing;  // the picture name, as field 87 carries it
  std::string_view family;   // the outline family; equal families fit one board
  // The leads in pin order 1, 2, 3 as the letters E, B, C; a package with
  // two leads has two, its collector being the case.
  std::string_view leads;
  LeadView view;
  bool cyrillic;    // the drawing labels its leads Э Б К
  bool caseIsLead;  // the case (or tab, or back) is the collector
};

// The entry for a picture name (case does not matter), or none.
std::optional<DrawingLeads> FindDrawingLeads(std::string_view pictureName);
// The entry for a record's drawing, or none.
std::optional<DrawingLeads> RecordDrawingLeads(const TransistorRecord& record);
// Whether two drawings fit the same board: one family, one lead order.
bool SameLeads(const DrawingLeads& a, const DrawingLeads& b);

// The leads as text in code page 866, in the drawing's own letters:
// "Э К Б", "B C E", "B E, корпус C" (a two-lead package).
std::string LeadText(const DrawingLeads& leads);
// The view's name in code page 866: "вид спереди", "вид снизу", "вид сверху".
std::string LeadViewText(LeadView view);
