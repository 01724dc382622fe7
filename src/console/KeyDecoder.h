#pragma once
// Turns the bytes a terminal sends for its keys into KeyWords. Pure: it is fed
// bytes and told when the escape delay has passed, and knows nothing of time,
// file descriptors or curses.
//
// It reads the sequences of xterm, VTE, Konsole, rxvt, tmux/screen and the
// Linux console, in normal and application cursor mode; modified keys
// (Shift, Ctrl, Alt) give the PC's codes for them, so Alt-F1 is 0x6800. Typed
// UTF-8 characters become their code page 866 bytes. Whatever it cannot read
// (a broken sequence, a character without an 866 byte) is dropped whole:
// only complete keys come out, and a pending sequence never holds more than a
// few bytes.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/KeyWord.h"

class KeyDecoder {
 public:
  // How long an Esc waits for the rest of a sequence before it is the Esc key.
  static constexpr int kEscapeDelayMs = 25;

  void Feed(std::uint8_t byte);
  void Feed(std::string_view bytes);
  // The escape delay has passed without a new byte: what is pending ends here.
  // A lone Esc becomes the Esc key, an unfinished sequence is dropped.
  void Timeout();
  // True while bytes wait for the rest of a sequence; the caller then calls
  // Timeout once the escape delay has passed with no new byte.
  bool Pending() const { return state_ != State::kGround; }

  bool HasKey() const { return !keys_.empty(); }
  // The oldest decoded key. Only called when HasKey() is true.
  KeyWord TakeKey();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFKey, kDiscard, kUtf8 };

  void Ground(std::uint8_t byte);
  void Escape(std::uint8_t byte);
  void Csi(std::uint8_t byte);
  void Ss3(std::uint8_t byte);
  void LinuxFKey(std::uint8_t byte);
  void Discard(std::uint8_t byte);
  void Utf8(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead);
  // A byte that cannot go on with the sequence: the sequence is dropped; a
  // byte that may start a key of its own is read again from the ground state.
  void Abandon(std::uint8_t byte);
  void CollectParameter(std::uint8_t byte);
  void FinishCsi(std::uint8_t final);
  void FinishSs3(std::uint8_t final);
  void EmitEscapes();
  void Emit(KeyWord key) { keys_.push_back(key); }

  State state_ = State::kGround;
  // Esc came twice: the outer one is the Alt prefix rxvt sends.
  bool altPrefix_ = false;
  // Parameter and intermediate bytes of the sequence, or the UTF-8 bytes so far.
  std::string pending_;
  int utf8Missing_ = 0;
  std::deque<KeyWord> keys_;
};
