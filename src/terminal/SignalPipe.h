#pragma once
// The signals the program answers, caught into flags and a byte in a pipe,
// so that a blocked poll() wakes up and the wait loop acts on them outside
// the handler: a resize, a stop (Ctrl-Z from outside, SIGTSTP), a resume
// (SIGCONT), and every terminating signal that can be caught. The old
// actions come back when the object goes.

#include <array>
#include <csignal>
#include <vector>

class SignalPipe {
 public:
  // Throws std::runtime_error when no pipe can be made.
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The terminating signals caught: HUP, TERM, INT, QUIT, USR1, USR2, ALRM,
  // PIPE (unless the program was started with it ignored), XCPU, VTALRM,
  // PROF, PWR, IO, STKFLT and the real-time signals. The ones that end the
  // process where it stands (a crash) are CrashGuard's; XFSZ is ignored, so
  // that a file size limit is a failed write.
  static const std::vector<int>& StopSignals();

  // What poll() watches; Drain empties it after it woke up.
  int WakeFd() const { return pipe_[0]; }
  void Drain();

  // The first terminating signal that came, or 0.
  int StopSignal() const;
  // Each true once after its signal came.
  bool TakeResized();
  bool TakeSuspend();
  bool TakeContinued();

  // Stops the process as SIGTSTP would have; returns once it is continued.
  void StopProcess();

 private:
  void Catch(int signal);

  std::array<int, 2> pipe_ = {-1, -1};
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};
