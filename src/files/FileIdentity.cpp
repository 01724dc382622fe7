#include "files/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileOpen.h"

namespace {

// FNV-1a, 64 bits: cheap, and any change to a byte changes it.
std::uint64_t HashContent(int fd, std::size_t limit) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  char buffer[65536];
  std::size_t total = 0;
  while (total < limit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3ULL;
    }
    total += static_cast<std::size_t>(got);
  }
  return hash;
}

}  // namespace

FileIdentity IdentifyFile(const std::string& path, std::size_t hashLimit) {
  const int fd = OpenRegularFile(path, O_RDONLY);
  struct stat st {};
  if (fd < 0) {
    // One that may not be read is still there, and still a file a save
    // would replace.
    const bool unreadable = errno == EACCES || errno == EPERM;
    if (!unreadable || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  } else if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return {};
  }
  FileIdentity id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.readable = fd >= 0;
  if (fd >= 0) {
    id.hash = HashContent(fd, hashLimit);
    ::close(fd);
  }
  return id;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}
