#pragma once
// Replacing a file without ever leaving a broken one: the new content goes to
// a temporary file in the same directory, is flushed to disk, and is renamed
// over the target, which keeps its permissions.

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

struct ReplaceResult {
  bool ok = true;
  int error = 0;     // errno of the step that failed
  std::string step;  // "check", "create", "write", "close" or "rename"
};

// The errors of the "check" step besides EISDIR: the target exists but is not
// a regular file (a device, a pipe, a socket, or a link to one), or it is a
// link that leads to no file.
inline constexpr int kNotRegularFile = EINVAL;
inline constexpr int kDanglingLink = ENOENT;

// Writes the file at `path` through `writeContent`, which gets the open file
// descriptor and returns false (errno set) when a write failed. A symbolic
// link to a regular file is followed: that file is replaced and the link
// stays. An existing target that is not a regular file (a directory, a
// device, a pipe, a socket, a link to one, a link to nothing) or that the
// user may not write is not replaced, and nothing is touched. On failure the old file is as it was
// and no temporary file is left; temporary files that killed saves left in the directory are
// removed first.
ReplaceResult ReplaceFile(const std::string& path, const std::function<bool(int fd)>& writeContent);

// Writes all the bytes, retrying partial and interrupted writes. False, with
// errno set, when the file takes no more.
bool WriteFully(int fd, std::string_view bytes);
