#pragma once
// Replacing a file without ever leaving a broken one: the new content goes to
// a temporary file in the same directory, is flushed to disk, and is renamed
// over the target, which keeps its permissions.

#include <functional>
#include <string>
#include <string_view>

struct ReplaceResult {
  bool ok = true;
  int error = 0;     // errno of the step that failed
  std::string step;  // "create", "write", "close" or "rename"
};

// Writes the file at `path` through `writeContent`, which gets the open file
// descriptor and returns false (errno set) when a write failed. A symbolic
// link is followed. An existing target the user may not write, or one that is
// a directory, is not replaced. On failure the old file is as it was and no
// temporary file is left; temporary files that killed saves left in the
// directory are removed first.
ReplaceResult ReplaceFile(const std::string& path, const std::function<bool(int fd)>& writeContent);

// Writes all the bytes, retrying partial and interrupted writes. False, with
// errno set, when the file takes no more.
bool WriteFully(int fd, std::string_view bytes);
