#include "tools/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/FileReplace.h"
#include "tools/ToolErrors.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw DataError("cannot " + what + " " + path + ": " + std::strerror(error));
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) Fail("open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail("read", path, EISDIR);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      Fail("read", path, error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const ReplaceResult result = ReplaceFile(path, [&](int fd) { return WriteFully(fd, bytes); });
  if (!result.ok)
    Fail(result.step == "create" ? "create a file beside" : "write", path, result.error);
}
