#pragma once
// The command loop and the main sequence around it.

#include <optional>

#include "console/InputEvent.h"
#include "state/ProgramState.h"

// Carries out the command one key names. False when the key was F10 and the
// exit sequence has ended the program's work.
bool RunCommand(ProgramState& state, KeyWord key);

// What a mouse event does in the main window: select a record, then run a
// key's command, either or both or neither.
struct MouseCommand {
  std::optional<int> select;
  std::optional<KeyWord> key;
  bool operator==(const MouseCommand&) const = default;
};
// A click on a key bar label runs that key; a click on a name selects it and
// a double click also opens its card (Enter); the wheel moves the selection
// by one, as Up and Down do. Only the left button clicks.
MouseCommand MouseCommandOf(const ProgramState& state, const MouseEvent& mouse);
// Carries out one event: a key's command, or the mouse event's command.
// False as RunCommand.
bool RunEvent(ProgramState& state, const InputEvent& event);
// Highlights the selection, reads keys and carries them out until F10 ends.
void CommandLoop(ProgramState& state);
