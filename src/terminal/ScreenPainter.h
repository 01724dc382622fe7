#pragma once
// Draws the 80 x 25 screen into curses where ScreenPlacement puts it: centred
// in a larger terminal, folded into 24 rows, a short notice in a smaller one. Only the cells that
// changed since the last paint are handed to curses.

#include <array>

#include "console/Screen.h"
#include "console/Terminal.h"
#include "terminal/ScreenPlacement.h"
#include "terminal/TerminalColours.h"
#include "terminal/WindowSize.h"

class ScreenPainter {
 public:
  explicit ScreenPainter(ColourDepth depth);

  // Remembers the screen and cursor and paints them.
  void Present(const Screen& screen, const CursorState& cursor, const WindowSize& size);
  // Everything again from a clear screen (after a resize, a picture or a
  // stop); nothing before the first Present.
  void Redraw(const WindowSize& size);
  // Curses no longer holds the screen (a picture took the terminal): the next
  // paint sends every cell.
  void Forget();

 private:
  void Paint(const WindowSize& size);
  void PaintScreen(const ScreenPlacement& placement);
  void PaintNotice(const WindowSize& size);
  void PlaceCursor(const ScreenPlacement& placement);
  void SetCursorVisibility(int visibility);

  ColourDepth depth_;
  std::array<wchar_t, 256> glyphs_{};
  Screen shown_;  // the last presented screen
  CursorState cursor_;
  bool presented_ = false;
  Screen drawn_;  // what the curses window holds of it
  bool drawnValid_ = false;
  bool drawnFolded_ = false;
  int cursorVisibility_ = -1;
};
