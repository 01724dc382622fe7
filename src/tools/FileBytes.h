#pragma once
// Whole files in and out for the npnwrk commands.

#include <string>
#include <string_view>

// The bytes of a file; a file that cannot be read throws a DataError.
std::string ReadFileBytes(const std::string& path);

// Replaces (or creates) the file with these bytes without ever leaving a
// broken one: a temporary file in the same directory is written, flushed and
// renamed over the target. On failure a DataError is thrown and the old file
// is as it was.
void WriteFileReplacing(const std::string& path, std::string_view bytes);
