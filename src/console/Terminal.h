#pragma once
// What the console needs from a real or scripted terminal: show a finished
// screen, queue input as InputEvents (keys and mouse events), wait without
// spinning, sound a tone, show a picture. CursesTerminal is the real one;
// the tests' ScriptedTerminal (tests/unit/support/) the scripted one.

#include <string_view>

#include "console/InputEvent.h"
#include "console/Screen.h"
#include "picture/IndexedImage.h"

struct CursorState {
  bool visible = false;
  int row = 1;
  int col = 1;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Makes the terminal show this screen and cursor. Called just before every
  // wait, so a command's many writes reach the terminal as one update.
  virtual void Present(const Screen& screen, const CursorState& cursor) = 0;

  // Blocks until an event is queued or timeoutMs have passed (-1: no
  // limit). True when one is queued; it stays queued.
  virtual bool WaitKey(int timeoutMs) = 0;
  // Takes the queued event: a key, or a mouse event in cells of the
  // presented 80 x 25 screen wherever the terminal shows it. Only called
  // after WaitKey returned true.
  virtual InputEvent TakeEvent() = 0;

  // Waits ms milliseconds; keys typed meanwhile stay queued.
  virtual void Sleep(int ms) = 0;
  // Sounds a tone of hz hertz until the next call; 0 silences it.
  virtual void Tone(int hz) = 0;

  // Shows the image over the whole terminal, with the caption (a line of
  // code page 866 text, or none) on the terminal's last row under it, and
  // waits until a key is queued, without taking it; then shows the last
  // presented screen again.
  virtual void ShowImageUntilKey(const IndexedImage& image, std::string_view caption) = 0;
};
