#pragma once
// The last word on the signals that end the process where it stands, which
// no wait loop can wait for: SEGV, BUS, FPE, ILL, ABRT, TRAP (a failed
// allocation inside GLib ends so), SYS. Their handler runs on a stack of its
// own, so that an overflowed stack can still be handled, and makes only
// async-signal-safe calls: it writes the terminal's reset, bytes prepared
// while the program ran, sets the terminal's saved mode, runs the program's
// rescue (the emergency copy), and then lets the signal end the process as
// it would have, core dump and exit status included.

#include <termios.h>

#include <csignal>
#include <string_view>
#include <vector>

class CrashGuard {
 public:
  // What the program does once the terminal is back: only async-signal-safe
  // calls, with the signal's number.
  using Rescue = void (*)(int signal);

  CrashGuard();  // installs the handlers and the alternate stack
  ~CrashGuard();
  CrashGuard(const CrashGuard&) = delete;
  CrashGuard& operator=(const CrashGuard&) = delete;

  static const std::vector<int>& CrashSignals();

  // The terminal's reset: `bytes` (at most 1024) written to `fd`, and `mode`
  // set on `ttyFd`. Until this is called, and after Forget, the handler
  // leaves the terminal alone.
  static void SetTerminalReset(int fd, std::string_view bytes, int ttyFd, const termios& mode);
  static void ForgetTerminalReset();
  static void SetRescue(Rescue rescue);

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};
