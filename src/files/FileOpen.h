#pragma once
// Opening the program's input files: only regular files are opened, so a
// named pipe or a device given as a work file or picture cannot leave the
// program waiting in a read that never ends.

#include <string>

// Opens `path` with `flags` (O_RDONLY, O_RDWR ...). Gives the descriptor, or -1
// with errno set: EISDIR for a directory, EINVAL for anything else that is not
// a regular file.
int OpenRegularFile(const std::string& path, int flags);
