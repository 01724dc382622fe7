#pragma once
// The screen, keyboard, speaker, pause and prompt services the program is
// written against. All drawing goes into an 80 x 25 Screen; the Terminal is
// handed the finished screen whenever the program waits.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ColourRoles.h"
#include "console/Screen.h"
#include "console/Terminal.h"

// A rectangle of cells saved by SaveScreenRect.
struct SavedRect {
  int left = 1, top = 1, right = 80, bottom = 25;
  std::vector<Cell> cells;
};

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  const CursorState& cursor() const { return cursor_; }

  // Writes each byte as its glyph from (row, col) rightwards; the cursor, the
  // window and the current attribute stay as they are.
  void WriteAt(std::string_view text, int row, int col, std::uint8_t attr);
  void SetFrameChars(char vertical, char horizontal, char lowerRight, char upperRight,
                     char lowerLeft, char upperLeft);
  // Border only, with the title centred in the top line (cut to width - 2).
  void DrawFrame(int left, int top, int right, int bottom, std::uint8_t frameAttr,
                 std::uint8_t titleAttr, std::string_view title);
  // Makes the rectangle the active window; an inverted or off-screen one is ignored.
  void SetTextWindow(int left, int top, int right, int bottom);
  // Blanks the active window in the current attribute.
  void ClearTextWindow();
  // Replaces the background bits (4-6) of the current attribute.
  void SetBackground(int colour);
  bool SaveScreenRect(int left, int top, int right, int bottom, std::optional<SavedRect>& buffer);
  // Writes the saved cells back and empties the buffer; an empty buffer does nothing.
  void RestoreScreenRect(std::optional<SavedRect>& buffer);
  void ChangeAttribute(int count, int row, int col, std::uint8_t attr);
  void PlaceCursor(int col, int row);
  void HideCursor();
  void ShowCursor();

  // Whether Esc waits for a digit after it (see ReadEvent).
  enum class EscDigits { kWait, kOff };
  // Waits for and takes the next input event: a key or a mouse event (in
  // screen cells). The one place where keys that terminals keep for
  // themselves are typed another way: Alt with a digit or P gives F1 ... F10
  // (0 for F10) or Alt-F1, and with kWait Esc followed within a second by a
  // digit, p or P gives the same and Esc then n or N gives Alt-F7 (any other
  // key after Esc comes as Esc and then that key). With kOff Esc comes at once, for a box where Esc
  // must answer without a wait.
  InputEvent ReadEvent(EscDigits escDigits = EscDigits::kWait);
  // ReadEvent for a reader of keys alone: a mouse event is keys::kMouse.
  KeyWord ReadKeyWord(EscDigits escDigits = EscDigits::kWait);
  // Waits for the next event and gives it, as it came, without taking it:
  // the next ReadEvent starts from it.
  InputEvent PeekEvent();
  // Waits for the next key and gives its character; for a key without one,
  // 0 and then the scan code on the next call. Esc answers at once.
  std::uint8_t ReadKeyChar();
  // True while a key is queued; takes nothing.
  bool KeyPressed();
  // Blocks until KeyPressed would be true; takes nothing.
  void WaitKeyPressed();
  void PauseMs(int ms);
  void ToneOn(int hz);
  void ToneOff();

  // Prompted line input with insert mode. Returns true when Esc ended it, in
  // which case `text` is left as it was.
  bool AskLine(std::string_view prompt, int row, int col, int maxLength, std::uint8_t promptAttr,
               std::uint8_t textAttr, std::uint8_t controlAttr, std::string& text);
  // Writes question, " [", the default letter, "] " and a blank; waits for
  // Y, N (either case) or Enter (the default). True for yes.
  bool AskYesNo(std::string_view question, int row, int col, std::uint8_t attr, char defaultLetter);

  // Shows a picture on the whole terminal, with a caption line (code page
  // 866) under it, until a key is queued (not taken).
  void ShowPicture(const IndexedImage& image, std::string_view caption = {});

  // Hands the screen to the terminal now. The waits do it themselves; this
  // is for the last screen, after which nothing waits.
  void Present() { terminal_.Present(screen_, cursor_); }

 private:
  InputEvent NextEvent();
  void DrawAskLineField(int row, int col, int maxLength, std::uint8_t textAttr,
                        std::uint8_t controlAttr, const std::string& text);

  Terminal& terminal_;
  Screen screen_;
  std::uint8_t attr_ = Attr(ColourRole::kPlain);
  int winLeft_ = 1, winTop_ = 1, winRight_ = Screen::kCols, winBottom_ = Screen::kRows;
  CursorState cursor_;
  std::array<char, 6> frame_ = {'|', '-', '+', '+', '+', '+'};
  std::deque<InputEvent> pushedBack_;
  std::optional<std::uint8_t> pendingScan_;
};
