#pragma once
// Keys typed while the window is too small and shows the notice: none of
// them acts on the screen the user cannot see, so they are dropped, not
// kept for later. Only the ways to leave count (F10, Alt-0, Esc then 0
// within a second), and they end the program as a stop does.

#include <cstdint>

#include "console/KeyWord.h"

class NoticeKeys {
 public:
  // True when the key, typed at nowUs, asks to leave.
  bool Leaves(KeyWord key, std::int64_t nowUs);
  // The notice is gone: an Esc before it no longer counts.
  void Reset() { escAtUs_ = -1; }

 private:
  std::int64_t escAtUs_ = -1;  // when the last Esc came; -1: none pending
};
