#include "terminal/CursesSession.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "terminal/CursesHeader.h"

namespace {

// tigetstr answers (char*)-1 for a name that is not a string capability.
bool HasString(const char* capability) {
  const char* value = tigetstr(capability);
  return value && reinterpret_cast<std::intptr_t>(value) != -1 && *value;
}

// Defines the colour pairs the terminal's depth needs.
ColourDepth InitColours() {
  if (!has_colors() || start_color() == ERR) return ColourDepth::kNone;
  // Pair 0 is the terminal's own colours: the margins around the screen and
  // the notice show in them, and each update ends in them.
  use_default_colors();
  const ColourDepth depth =
      ChooseColourDepth({true, COLORS, COLOR_PAIRS, std::getenv("NPN_COLORS")});
  // The extended call takes 24-bit values where terminfo has direct colour.
  for (const ColourPair& pair : ColourPairs(depth)) {
    init_extended_pair(pair.number, pair.foreground, pair.background);
  }
  return depth;
}

}  // namespace

std::string RicherTermType(std::string_view term, const TermHints& hints) {
  // Only the types xterm sets itself: another one under xterm (screen, tmux,
  // vt100, xterm-mono) was chosen by someone, or is another terminal's.
  if (hints.xterm && (term == "xterm" || term == "xterm-new")) return "xterm-256color";
  const std::string_view says = hints.colorTerm ? hints.colorTerm : "";
  const bool moreColours = says == "truecolor" || says == "24bit" || hints.mlterm;
  const bool hasMany =
      term.find("256") != std::string_view::npos || term.find("direct") != std::string_view::npos;
  if (!moreColours || hasMany || term.empty() || term.substr(0, 5) == "linux") return {};
  return std::string(term) + "-256color";
}

std::string DescribeTerm(const char* term) {
  if (!term || !*term) return "TERM is not set";
  return std::string("TERM=") + term;
}

void CursesSession::End::operator()(screen* s) const {
  endwin();
  delscreen(s);
}

CursesSession::CursesSession() {
  const char* term = std::getenv("TERM");
  if (!term || !*term) throw std::runtime_error("TERM is not set");
  use_tioctl(TRUE);  // the window's real size rather than LINES/COLUMNS
  // A terminal that says it has more colours than its terminfo entry gets
  // the entry's 256-colour form, where there is one.
  const std::string richer =
      RicherTermType(term, {std::getenv("COLORTERM"), std::getenv("MLTERM") != nullptr,
                            std::getenv("XTERM_VERSION") != nullptr});
  if (!richer.empty()) screen_.reset(newterm(richer.c_str(), stdout, stdin));
  if (!screen_) screen_.reset(newterm(nullptr, stdout, stdin));
  if (!screen_) throw std::runtime_error("unknown terminal type " + DescribeTerm(term));
  if (!HasString("cup")) {
    throw std::runtime_error("the terminal type " + DescribeTerm(term) +
                             " cannot place the cursor");
  }
  alternateScreen_ = HasString("smcup");
  hasMouse_ = HasString("kmous");
  raw();
  noecho();
  nonl();
  // Keypad transmit mode as every curses program has it; the decoder reads
  // the cursor keys in both modes anyway.
  keypad(stdscr, TRUE);
  // Never cut an update short because input is waiting.
  typeahead(-1);
  colourDepth_ = InitColours();
}

CursesSession::~CursesSession() {
  // A terminal without an alternate screen keeps what is on it: a clean
  // screen, so the shell's prompt does not land on the program's picture.
  if (!alternateScreen_) {
    werase(stdscr);
    refresh();
  }
  curs_set(1);
  keypad(stdscr, FALSE);
}

std::string CursesSession::ResetBytes() const {
  std::string bytes;
  for (const char* capability : {"rmkx", "sgr0", "cnorm", "rmcup"}) {
    if (HasString(capability)) bytes += tigetstr(capability);
  }
  return bytes;
}

void CursesSession::Suspend() {
  curs_set(1);
  endwin();
}

void CursesSession::Resume() {
  reset_prog_mode();
  clearok(curscr, TRUE);
  refresh();
}
