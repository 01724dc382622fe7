#include "catalogue/WorkFileWatch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileOpen.h"

bool CatalogueLock::Take(const std::string& path) {
  Release();
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return true;
  }
  const bool held = errno == EWOULDBLOCK;
  ::close(fd);
  return !held;
}

void CatalogueLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}
