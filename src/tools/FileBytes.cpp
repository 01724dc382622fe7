#include "tools/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "files/FileReplace.h"
#include "tools/ToolErrors.h"

namespace {

// The caller names the file (About), so the message does not.
[[noreturn]] void Fail(const std::string& what, int error) {
  throw DataError("cannot " + what + ": " + std::strerror(error));
}

std::string TooLarge(std::uint64_t size) {
  return std::to_string(size) + " bytes, more than npnwrk reads (" +
         std::to_string(kMaxInputBytes >> 20) + " MB); no catalogue or picture is that large";
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("open", errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    const bool dir = S_ISDIR(st.st_mode);
    ::close(fd);
    if (dir) Fail("read", EISDIR);
    // A device could give endless data (/dev/zero) or wait for ever.
    throw DataError("not a file or a pipe; npnwrk reads only those");
  }
  if (static_cast<std::uint64_t>(st.st_size) > kMaxInputBytes) {
    ::close(fd);
    throw DataError(TooLarge(static_cast<std::uint64_t>(st.st_size)));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      Fail("read", error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxInputBytes) {  // a pipe, or a file that grew while it was read
      ::close(fd);
      throw DataError(TooLarge(bytes.size()));
    }
  }
  ::close(fd);
  return bytes;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const ReplaceResult result = ReplaceFile(path, [&](int fd) { return WriteFully(fd, bytes); });
  if (!result.ok) throw DataError(ReplaceFailure(result));
}

std::string ReplaceFailure(const ReplaceResult& result) {
  if (result.step == "check") {
    if (result.error == EISDIR) return "is a directory; it is not replaced";
    if (result.error == kDanglingLink) return "is a link to no file; it is not replaced";
    return "is not a regular file (a device, a pipe or a socket); it is not replaced";
  }
  const std::string why = std::strerror(result.error);
  std::string text;
  const bool refused = result.error == EACCES || result.error == EPERM;
  if (result.obstacle == SaveObstacle::kFile && refused) {
    text = (result.step == "backup" ? "may not be read, so no copy of it can be kept ("
                                    : "may not be written (") +
           why + "); it is not replaced";
  } else if (result.obstacle == SaveObstacle::kDirectory) {
    text = "its directory " + result.where + " takes no new file: " + why;
  } else {
    text = "cannot " + result.step + ": " + why;
  }
  if (!result.keptCopy.empty()) text += "; its old content is kept in " + result.keptCopy;
  return text;
}
