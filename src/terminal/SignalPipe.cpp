#include "terminal/SignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// What the handlers leave for the wait loop. Only these types may be written
// in a signal handler.
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gStopSignal = 0;
std::atomic<int> gWakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free descriptor");

void OnSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) {
    gResized = 1;
  } else if (signal == SIGTSTP) {
    gSuspend = 1;
  } else if (signal == SIGCONT) {
    gContinued = 1;
  } else if (gStopSignal == 0) {
    gStopSignal = signal;
  }
  const int fd = gWakeFd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const auto written = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

bool TakeFlag(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

}  // namespace

const std::vector<int>& SignalPipe::StopSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> all = {SIGHUP,  SIGTERM, SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                            SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT};
    for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) all.push_back(rt);
    return all;
  }();
  return signals;
}

// Installed before curses starts, so that curses keeps its own handlers off
// these signals.
SignalPipe::SignalPipe() {
  if (pipe2(pipe_.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("no pipe for the signals: ") + std::strerror(errno));
  }
  gResized = 0;
  gSuspend = 0;
  gContinued = 0;
  gStopSignal = 0;
  gWakeFd.store(pipe_[1]);
  for (int signal : StopSignals()) Catch(signal);
  for (int signal : {SIGWINCH, SIGTSTP, SIGCONT}) Catch(signal);
}

void SignalPipe::Catch(int signal) {
  struct sigaction old {};
  sigaction(signal, nullptr, &old);
  // Whoever started us with a broken pipe ignored wants write errors instead.
  if (signal == SIGPIPE && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &old);
  saved_.push_back({signal, old});
}

SignalPipe::~SignalPipe() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    sigaction(it->signal, &it->action, nullptr);
  }
  gWakeFd.store(-1);
  for (int fd : pipe_) {
    if (fd >= 0) close(fd);
  }
}

void SignalPipe::Drain() {
  char drain[64];
  while (read(pipe_[0], drain, sizeof drain) > 0) {
  }
}

int SignalPipe::StopSignal() const {
  return gStopSignal;
}

bool SignalPipe::TakeResized() {
  return TakeFlag(gResized);
}

bool SignalPipe::TakeSuspend() {
  return TakeFlag(gSuspend);
}

bool SignalPipe::TakeContinued() {
  return TakeFlag(gContinued);
}

void SignalPipe::StopProcess() {
  // The default action of SIGTSTP stops us, as the shell expects; our own
  // handler comes back once we run again.
  struct sigaction ours {};
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}
