#pragma once
// The real terminal: ncursesw for output, the raw input bytes decoded by
// KeyDecoder, poll() for every wait. This is the only place that knows about
// curses, escape sequences, UTF-8 and real time.

#include <memory>

#include "console/Terminal.h"

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();  // takes over the terminal
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Gives the terminal back in its normal mode. Safe to call more than once.
  void Restore();

  void Present(const Screen& screen, const CursorState& cursor) override;
  bool WaitKey(int timeoutMs) override;  // throws TerminationRequest on SIGHUP/SIGTERM
  KeyWord TakeKey() override;
  void Sleep(int ms) override;
  void Tone(int hz) override;
  void ShowImageUntilKey(const IndexedImage& image) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
