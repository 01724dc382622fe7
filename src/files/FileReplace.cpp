#include "files/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is followed, so that the file it names is replaced.
std::string ResolveLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

ReplaceResult Failed(const char* step) {
  return ReplaceResult{false, errno, step};
}

// Temporary files are named ".npn-save.<pid>.XXXXXX", so that one left behind
// by a save that was killed can be told from one that a running save is
// still writing.
constexpr std::string_view kTempPrefix = ".npn-save.";

// The pid in a temporary file's name, or 0 when the name is not one of ours.
pid_t TempOwner(std::string_view name) {
  if (!name.starts_with(kTempPrefix)) return 0;
  name.remove_prefix(kTempPrefix.size());
  pid_t pid = 0;
  std::size_t digits = 0;
  while (digits < name.size() && digits < 9 && name[digits] >= '0' && name[digits] <= '9') {
    pid = pid * 10 + (name[digits++] - '0');
  }
  return digits > 0 && digits < name.size() && name[digits] == '.' ? pid : 0;
}

// Removes the temporary files of saves whose process no longer exists.
void RemoveAbandonedTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const pid_t owner = TempOwner(e->d_name);
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
      ::unlinkat(::dirfd(d), e->d_name, 0);
    }
  }
  ::closedir(d);
}

}  // namespace

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

ReplaceResult ReplaceFile(const std::string& requested,
                          const std::function<bool(int fd)>& writeContent) {
  const std::string path = ResolveLink(requested);
  mode_t mode = NewFileMode();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // Only a regular file is replaced: renaming over a device, a pipe or a
    // socket would destroy it, and a directory cannot be.
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
      return Failed("check");
    }
    if (::access(path.c_str(), W_OK) != 0) return Failed("create");
    mode = st.st_mode & 07777;
  } else if (::lstat(path.c_str(), &st) == 0) {
    // A link that leads nowhere (or round in a loop) names no file to
    // replace, and writing through it would put a file where it points.
    errno = kDanglingLink;
    return Failed("check");
  }
  RemoveAbandonedTemporaries(DirectoryOf(path));
  std::string temp =
      DirectoryOf(path) + "/" + std::string(kTempPrefix) + std::to_string(::getpid()) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failed("create");
  auto abandon = [&](const char* step) {
    ReplaceResult result = Failed(step);
    ::close(fd);
    ::unlink(temp.c_str());
    return result;
  };
  if (::fchmod(fd, mode) != 0) return abandon("create");
  if (!writeContent(fd) || ::fsync(fd) != 0) return abandon("write");
  if (::close(fd) != 0) {
    ReplaceResult result = Failed("close");
    ::unlink(temp.c_str());
    return result;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ReplaceResult result = Failed("rename");
    ::unlink(temp.c_str());
    return result;
  }
  // Make the rename itself durable; a failure here loses nothing.
  if (const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return ReplaceResult{};
}
