#pragma once
// Telling whether a file changed, or whether two paths name one file.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// What a file is and holds, as far as telling a changed file goes.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t mtimeNs = 0;  // modification time, nanoseconds since the epoch
  std::uint64_t hash = 0;    // of the content
  bool readable = true;      // false: this user may not read it, and hash is 0

  bool operator==(const FileIdentity&) const = default;
};

// Looks at the file at `path` now (a link is followed), hashing at most
// `hashLimit` bytes of it. A missing file, or one that is not a regular file,
// gives `exists` false and zeros. A regular file that this user may not read
// is told by its place, size and time alone, with `readable` false.
FileIdentity IdentifyFile(const std::string& path, std::size_t hashLimit);

// True when the two paths name one file: the same path, or the same device
// and inode (links followed).
bool SameFile(const std::string& a, const std::string& b);
