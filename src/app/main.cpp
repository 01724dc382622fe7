// npn: a full-screen catalogue of NPN transistor data sheets.

#include <csignal>
#include <cstdio>

#include "app/MainSequence.h"
#include "app/ProgramStops.h"
#include "console/Console.h"
#include "terminal/CursesTerminal.h"

namespace {

int RunProgram(CursesTerminal& terminal) {
  Console console(terminal);
  ProgramState state(console);
  return RunUntilStopped(
      state,
      [&](ProgramState& s) {
        RunMainSequence(s);
        // The cleared screen the program ends with reaches the terminal, so one
        // without an alternate screen is left clean for the shell.
        console.Present();
      },
      [&] { terminal.Restore(); }, stderr);
}

}  // namespace

int main() {
  // A full disk or a file size limit must show as a failed write, not kill
  // us. SIGPIPE is left to the terminal, which ends the program cleanly on it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    CursesTerminal terminal;
    return RunProgram(terminal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "npn: cannot use this terminal: %s\n", e.what());
    return 1;
  }
}
