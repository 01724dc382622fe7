#include "mainscreen/MainScreen.h"

#include "console/ColourRoles.h"
#include "text/Cp866.h"
#include "widgets/NameList.h"

void DrawMainFrame(ProgramState& state) {
  Console& con = state.console;
  con.SetFrameChars('\xBA', '\xCD', '\xBC', '\xBB', '\xC8', '\xC9');  // ║ ═ ╝ ╗ ╚ ╔
  con.DrawFrame(2, 2, 79, 24, Attr(ColourRole::kFrame), Attr(ColourRole::kPanel),
                "  ТРАНЗИСТОРЫ  "_cp866);
  SelectListArea(state);
  con.SetBackground(Background(ColourRole::kName));
  con.ClearTextWindow();
}
