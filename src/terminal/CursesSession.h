#pragma once
// The curses screen on the terminal: raw keys (Ctrl-C, Ctrl-Z, Ctrl-S are
// keys, not signals), no echo, keypad mode, the colour pairs. The terminal is
// back in its normal mode when the object goes, whichever way the program
// leaves.

#include <memory>
#include <string>
#include <string_view>

#include "terminal/TerminalColours.h"

struct screen;

class CursesSession {
 public:
  // Throws std::runtime_error when curses cannot drive the terminal.
  CursesSession();
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  ColourDepth colourDepth() const { return colourDepth_; }
  // Whether terminfo knows a mouse (kmous), so mouse reports can be asked for.
  bool hasMouse() const { return hasMouse_; }

  // What puts the terminal's screen back without curses, for a handler that
  // may call nothing else: keypad mode off, attributes off, the cursor
  // shown, the alternate screen left.
  std::string ResetBytes() const;

  // The terminal in its normal mode while the process is stopped, and back.
  void Suspend();
  void Resume();

 private:
  struct End {
    void operator()(screen* s) const;
  };
  std::unique_ptr<screen, End> screen_;
  bool alternateScreen_ = false;
  bool hasMouse_ = false;
  ColourDepth colourDepth_ = ColourDepth::kNone;
};

// What a terminal says of itself in the environment, beside TERM.
struct TermHints {
  const char* colorTerm = nullptr;  // COLORTERM
  bool mlterm = false;              // MLTERM is set
  bool xterm = false;               // XTERM_VERSION is set (by xterm, for its children)
};

// The 256-colour form of a terminal type (xterm-256color for xterm) when
// the terminal says it has more colours than its type: COLORTERM truecolor
// or 24bit, mlterm, whose type names 8, or xterm itself with the type it
// sets (xterm, xterm-new: 8 colours, though xterm shows 256); empty otherwise.
std::string RicherTermType(std::string_view term, const TermHints& hints);

// "TERM=xterm", or words saying that TERM is not set.
std::string DescribeTerm(const char* term);
