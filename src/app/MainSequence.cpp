#include "app/MainSequence.h"

#include "app/CommandLoop.h"
#include "app/CrashRescue.h"
#include "mainscreen/MainScreen.h"
#include "mainscreen/WorkFileScreens.h"
#include "splash/Splash.h"
#include "widgets/KeyBar.h"
#include "widgets/NameList.h"

void RunMainSequence(ProgramState& state) {
  Console& con = state.console;
  con.HideCursor();
  PlaySplash(state);
  con.ClearTextWindow();
  DrawMainFrame(state);
  state.records.Clear();
  state.selRow = 1;
  state.modified = false;
  state.page = 0;
  LoadWorkFile(state);
  ArmCrashRescue(state);
  DrawKeyBar(state);
  ShowPageLabel(state);
  CommandLoop(state);
}
