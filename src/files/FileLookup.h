#pragma once
// Finding the program's files the way the old system did: the name itself
// (the current directory), then the program's own directory, then each PATH
// directory in turn. Names match regardless of case (Latin and Cyrillic), as
// they did on the old file system.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `name` is in code page 866; on success `fullName` is the path to open.
// A name with a path separator in it is not a file name and is never found;
// only regular files (or links to them) are found.
bool LocateFile(std::string_view name, std::string& fullName);

// The directories LocateFile tries, in order: "" (the current directory),
// the program's own directory, then each PATH entry.
std::vector<std::string> SearchDirectories();

// The regular files (or links to them) of `dir` ("" for the current
// directory) whose names match `name` (code page 866) regardless of case, as
// paths: the spelling asked for first, then its lower-case spelling, then the
// others in byte order of their names. Entries of any other kind (a
// directory, a dangling link, a pipe, a device) are passed over.
std::vector<std::string> MatchingFiles(const std::string& dir, std::string_view name);

// The first of MatchingFiles; nothing when there is none.
std::optional<std::string> FindInDirectory(const std::string& dir, std::string_view name);

// The directory of the running executable, from /proc/self/exe.
std::string ProgramDirectory();
