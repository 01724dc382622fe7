#pragma once
// The work file: the records' 1025-byte images one after another, no header.
// This layer only reads and writes; the screen work around it lives with the
// main screen.

#include <functional>
#include <string>
#include <vector>

#include "catalogue/RecordTable.h"
#include "console/FileReplace.h"

inline constexpr const char* kWorkFileName = "NPN.wrk";  // looked for at start-up
inline constexpr const char* kSaveFileName = "npn.wrk";  // written in the current directory

enum class OpenResult { kLoaded, kNotOpened };

// Reads every record of the file at `path` into `table` (which it clears
// first); `onOpened` runs once the file is open, before the first read. A file that cannot be
// opened for reading and writing gives kNotOpened and leaves the table empty. A short read (an
// empty file, a last record under 1025 bytes) and a file of more than 504 records end in a
// RuntimeError, with the table left empty.
OpenResult ReadWorkFile(const std::string& path, RecordTable& table,
                        const std::function<void()>& onOpened = {});

using SaveResult = ReplaceResult;

// Writes records 1 ... recordCount to `path` without ever leaving a broken
// file: a temporary file in the same directory is written, flushed and renamed
// over the target, keeping the target's permissions. A target the user may not
// write is not replaced. On failure the old file is as it was.
SaveResult WriteWorkFile(const std::string& path, const RecordTable& table);

// The file a save writes: the entry of the current directory whose name
// matches "npn.wrk" regardless of case, else "npn.wrk".
std::string SaveTargetPath();

// The emergency copy written on hang-up: "npn.wrk.save", or the first free
// "npn.wrk.save.N". Gives the path written, or empty when nothing could be.
std::string WriteEmergencyCopy(const RecordTable& table);
