#pragma once
// One thing the terminal's input gives: a key, a mouse event, or a
// terminal's answer to a query. The key decoder makes them in the order the
// bytes came, the Terminal hands them on (a mouse event by then in cells of
// the 80 x 25 screen), and the console gives them to the program.

#include <variant>

#include "console/KeyWord.h"
#include "console/MouseEvent.h"
#include "console/TerminalAnswer.h"

struct InputEvent {
  std::variant<KeyWord, MouseEvent, TerminalAnswer> what;

  const KeyWord* key() const { return std::get_if<KeyWord>(&what); }
  const MouseEvent* mouse() const { return std::get_if<MouseEvent>(&what); }
  const TerminalAnswer* answer() const { return std::get_if<TerminalAnswer>(&what); }
  // The event as a reader of keys alone sees it: a key as itself, a mouse
  // event as keys::kMouse, an answer as 0.
  KeyWord AsKey() const {
    if (const KeyWord* k = key()) return *k;
    return mouse() ? keys::kMouse : KeyWord{0};
  }
  bool operator==(const InputEvent&) const = default;
};
