#include "terminal/InputReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string_view>

#include "files/RuntimeError.h"
#include "terminal/MonotonicClock.h"

namespace {
// How long the decoder's pending bytes may wait for more.
std::int64_t DelayUs(const KeyDecoder& decoder) {
  return std::int64_t{decoder.PendingDelayMs()} * 1000;
}
}  // namespace

void InputReader::ExpireEscape(std::int64_t nowUs) {
  if (decoder_.Pending() && nowUs - lastByteUs_ >= DelayUs(decoder_)) decoder_.Timeout();
}

std::int64_t InputReader::EscapeLeftUs(std::int64_t nowUs) const {
  if (!decoder_.Pending()) return -1;
  return std::max<std::int64_t>(lastByteUs_ + DelayUs(decoder_) - nowUs, 0);
}

bool InputReader::Poll(std::int64_t timeoutUs) {
  std::array<pollfd, 2> fds = {pollfd{inFd_, POLLIN, 0}, pollfd{wakeFd_, POLLIN, 0}};
  const timespec timeout{static_cast<time_t>(timeoutUs / 1000000),
                         static_cast<long>(timeoutUs % 1000000) * 1000};
  if (ppoll(fds.data(), fds.size(), timeoutUs < 0 ? nullptr : &timeout, nullptr) < 0) {
    if (errno == EINTR) return true;
    throw TerminationRequest(SIGHUP);
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) Read();
  return (fds[1].revents & POLLIN) != 0;
}

void InputReader::Read() {
  char bytes[256];
  const ssize_t n = read(inFd_, bytes, sizeof bytes);
  if (n > 0) {
    lastByteUs_ = NowUs();
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), lastByteUs_ / 1000);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or EIO: the terminal has been hung up.
  throw TerminationRequest(SIGHUP);
}
