#include "catalogue/WorkFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "console/FileLookup.h"
#include "console/FileOpen.h"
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

bool WriteRecords(int fd, const RecordTable& table) {
  for (int n = 1; n <= table.recordCount(); ++n) {
    const auto& image = table.Record(n).image();
    if (!WriteFully(fd,
                    std::string_view(reinterpret_cast<const char*>(image.data()), image.size()))) {
      return false;
    }
  }
  return true;
}

}  // namespace

OpenResult ReadWorkFile(const std::string& path, RecordTable& table,
                        const std::function<void()>& onOpened) {
  table.Clear();
  const int fd = OpenRegularFile(path, O_RDWR);
  if (fd < 0) return OpenResult::kNotOpened;
  struct stat st {};
  ::fstat(fd, &st);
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

SaveResult WriteWorkFile(const std::string& path, const RecordTable& table) {
  return ReplaceFile(path, [&](int fd) { return WriteRecords(fd, table); });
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
