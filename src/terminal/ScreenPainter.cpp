#include "terminal/ScreenPainter.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "terminal/CursesHeader.h"
#include "text/Cp866.h"

namespace {

attr_t CursesAttributes(const CellStyle& style) {
  return (style.bold ? A_BOLD : A_NORMAL) | (style.dim ? A_DIM : A_NORMAL) |
         (style.reverse ? A_REVERSE : A_NORMAL) | (style.underline ? A_UNDERLINE : A_NORMAL);
}

// Every byte's glyph; one that the locale cannot show in one cell becomes '?'.
std::array<wchar_t, 256> BuildGlyphs() {
  std::array<wchar_t, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    const auto cp = static_cast<wchar_t>(
        cp866::ToCodepoint(static_cast<std::uint8_t>(b), cp866::Controls::kGlyphs));
    glyphs[b] = wcwidth(cp) == 1 ? cp : L'?';
  }
  return glyphs;
}

// The notice for a terminal too small for the screen, broken into lines
// that fit its width (the sizes are not broken).
std::vector<std::string> SmallTerminalNotice(int rows, int cols) {
  const std::vector<std::string> words = {
      "npn",  "needs", "a",     "terminal",
      "of",   "at",    "least", "80 x 25;",
      "this", "one",   "is",    std::to_string(cols) + " x " + std::to_string(rows) + "."};
  std::vector<std::string> lines(1);
  for (const std::string& word : words) {
    std::string& line = lines.back();
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= cols) {
      line += " " + word;
    } else {
      lines.push_back(word);
    }
  }
  return lines;
}

}  // namespace

ScreenPainter::ScreenPainter(ColourDepth depth) : depth_(depth), glyphs_(BuildGlyphs()) {}

void ScreenPainter::Present(const Screen& screen, const CursorState& cursor,
                            const WindowSize& size) {
  shown_ = screen;
  cursor_ = cursor;
  presented_ = true;
  Paint(size);
}

void ScreenPainter::Redraw(const WindowSize& size) {
  werase(stdscr);
  clearok(curscr, TRUE);
  Forget();
  if (presented_) Paint(size);
}

void ScreenPainter::Forget() {
  drawnValid_ = false;
  cursorVisibility_ = -1;
}

void ScreenPainter::Paint(const WindowSize& size) {
  if (!FitsScreen(size)) {
    PaintNotice(size);
  } else {
    PaintScreen(size);
  }
  refresh();
}

void ScreenPainter::PaintScreen(const WindowSize& size) {
  const int top = ScreenTop(size);
  const int left = ScreenLeft(size);
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell cell = shown_.Get(row, col);
      if (drawnValid_ && drawn_.Get(row, col) == cell) continue;
      const CellStyle style = CellStyleFor(cell.attr, depth_);
      const wchar_t text[2] = {style.blank ? L' ' : glyphs_[cell.ch], L'\0'};
      cchar_t wide;
      setcchar(&wide, text, CursesAttributes(style), style.pair, nullptr);
      mvwadd_wch(stdscr, top + row - 1, left + col - 1, &wide);
    }
  }
  drawn_ = shown_;
  drawnValid_ = true;
  PlaceCursor(top, left);
}

void ScreenPainter::SetCursorVisibility(int visibility) {
  if (visibility != cursorVisibility_) curs_set(visibility);
  cursorVisibility_ = visibility;
}

void ScreenPainter::PlaceCursor(int top, int left) {
  SetCursorVisibility(cursor_.visible ? 1 : 0);
  // A hidden cursor stays wherever the last change left it: no moves sent.
  leaveok(stdscr, cursor_.visible ? FALSE : TRUE);
  if (cursor_.visible) {
    const int row = std::clamp(cursor_.row, 1, Screen::kRows);
    const int col = std::clamp(cursor_.col, 1, Screen::kCols);
    wmove(stdscr, top + row - 1, left + col - 1);
  }
}

void ScreenPainter::PaintNotice(const WindowSize& size) {
  werase(stdscr);
  drawnValid_ = false;
  const auto lines = SmallTerminalNotice(size.rows, size.cols);
  const int top = std::max(0, (size.rows - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, top + static_cast<int>(i), std::max(0, (size.cols - width) / 2),
               lines[i].c_str(), size.cols);
  }
  SetCursorVisibility(0);
  leaveok(stdscr, TRUE);
}
