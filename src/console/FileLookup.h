#pragma once
// Finding the program's files the way the old system did: the name itself
// (the current directory), then the program's own directory, then each PATH
// directory in turn. Names match regardless of case (Latin and Cyrillic), as
// they did on the old file system.

#include <optional>
#include <string>
#include <string_view>

// `name` is in code page 866; on success `fullName` is the path to open.
// A name with a path separator in it is not a file name and is never found;
// only regular files (or links to them) are found.
bool LocateFile(std::string_view name, std::string& fullName);

// The entry of `dir` whose name matches `name` (code page 866) regardless of
// case, exactly equal names first; nothing when there is none.
std::optional<std::string> FindInDirectory(const std::string& dir, std::string_view name);

// The directory of the running executable, from /proc/self/exe.
std::string ProgramDirectory();
