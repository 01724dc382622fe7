#pragma once
// The terminal's input: bytes read when poll() says they are there, handed to
// the key decoder, with the escape delay timed here. Waiting also watches the
// signal pipe, so that a signal ends a blocked wait at once.

#include <cstdint>

#include "console/KeyDecoder.h"

class InputReader {
 public:
  InputReader(int inFd, int wakeFd) : inFd_(inFd), wakeFd_(wakeFd) {}

  // An Esc or an unfinished sequence whose delay has run out now ends.
  void ExpireEscape(std::int64_t nowUs);
  // How long a poll may block at most so that ExpireEscape runs in time; -1
  // when nothing is pending.
  std::int64_t EscapeLeftUs(std::int64_t nowUs) const;

  // Blocks up to timeoutUs (-1: no limit) for input or a signal, and feeds
  // what came to the decoder. True when the signal pipe woke it. Throws
  // TerminationRequest(SIGHUP) when the terminal has gone.
  bool Poll(std::int64_t timeoutUs);

  // The decoded events: keys, mouse events in the terminal's cells, and the
  // terminal's answers to the queries sent at start.
  bool HasEvent() const { return decoder_.HasEvent(); }
  InputEvent TakeEvent() { return decoder_.TakeEvent(); }
  void ExpectCursorReport() { decoder_.ExpectCursorReport(); }

 private:
  void Read();

  int inFd_;
  int wakeFd_;
  KeyDecoder decoder_;
  std::int64_t lastByteUs_ = 0;
};
