#include "catalogue/WorkFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

#include "console/FileLookup.h"
#include "console/RuntimeError.h"

namespace {

constexpr const char* kLoadLocation = "LoadWorkFile";

// Reads up to n bytes, retrying after interrupted or partial reads. Gives the
// count read, or -1 with errno set.
ssize_t ReadFully(int fd, std::uint8_t* buf, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(fd, buf + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const std::uint8_t* buf, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t put = ::write(fd, buf + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool WriteRecords(int fd, const RecordTable& table) {
  for (int n = 1; n <= table.recordCount(); ++n) {
    const auto& image = table.Record(n).image();
    if (!WriteFully(fd, image.data(), image.size())) return false;
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is followed, so that the save replaces the file it names.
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

SaveResult Failed(const char* step) {
  return SaveResult{false, errno, step};
}

}  // namespace

OpenResult ReadWorkFile(const std::string& path, RecordTable& table,
                        const std::function<void()>& onOpened) {
  table.Clear();
  const int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return OpenResult::kNotOpened;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return OpenResult::kNotOpened;
  }
  const long long records = (static_cast<long long>(st.st_size) + kRecordSize - 1) / kRecordSize;
  if (records > RecordTable::kMaxRecords) {
    ::close(fd);
    throw RuntimeError(EFBIG, kLoadLocation,
                       path + " holds " + std::to_string(records) + " records; at most " +
                           std::to_string(RecordTable::kMaxRecords) +
                           " fit in the catalogue. The file was not changed.");
  }
  try {
    if (onOpened) onOpened();
    // The end test comes after each read, so even an empty file reads one record.
    do {
      TransistorRecord::Image image;
      const ssize_t got = ReadFully(fd, image.data(), image.size());
      if (got < 0) throw RuntimeError(errno, kLoadLocation);
      if (got != kRecordSize) throw RuntimeError(RuntimeError::kShortRead, kLoadLocation);
      table.Append(TransistorRecord(image));
    } while (::lseek(fd, 0, SEEK_CUR) < st.st_size);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    table.Clear();
    throw RuntimeError(RuntimeError::kNoMemory, kLoadLocation);
  } catch (...) {
    ::close(fd);
    table.Clear();
    throw;
  }
  if (::close(fd) != 0) {
    table.Clear();
    throw RuntimeError(errno, kLoadLocation);
  }
  return OpenResult::kLoaded;
}

SaveResult WriteWorkFile(const std::string& requested, const RecordTable& table) {
  const std::string path = ResolveLink(requested);
  mode_t mode = NewFileMode();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return Failed("create");
    }
    if (::access(path.c_str(), W_OK) != 0) return Failed("create");
    mode = st.st_mode & 07777;
  }
  std::string temp = DirectoryOf(path) + "/.npn.wrk.XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failed("create");
  auto abandon = [&](const char* step) {
    const SaveResult result = Failed(step);
    ::close(fd);
    ::unlink(temp.c_str());
    return result;
  };
  if (::fchmod(fd, mode) != 0) return abandon("create");
  if (!WriteRecords(fd, table)) return abandon("write");
  if (::fsync(fd) != 0) return abandon("write");
  if (::close(fd) != 0) {
    const SaveResult result = Failed("close");
    ::unlink(temp.c_str());
    return result;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const SaveResult result = Failed("rename");
    ::unlink(temp.c_str());
    return result;
  }
  // Make the rename itself durable; a failure here loses nothing.
  if (const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return SaveResult{};
}

std::string SaveTargetPath() {
  return FindInDirectory("", kSaveFileName).value_or(kSaveFileName);
}

std::string WriteEmergencyCopy(const RecordTable& table) {
  for (int i = 0; i < 1000; ++i) {
    std::string name = std::string(kSaveFileName) + ".save";
    if (i > 0) name += "." + std::to_string(i);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    const bool ok = WriteRecords(fd, table) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
      ::unlink(name.c_str());
      return {};
    }
    return name;
  }
  return {};
}
