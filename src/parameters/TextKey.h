#pragma once
// Keys under which names and packages typed by people compare equal: the
// folded text of text/LookAlikes.h, without blanks for names.

#include <string>
#include <string_view>

#include "catalogue/TransistorRecord.h"
#include "text/LookAlikes.h"

// Field 1 and field 2 of a record with every blank (code 32 and below)
// removed, folded.
std::string NameKey(const TransistorRecord& record);
// The same key for a name typed as one text.
std::string NameKey(std::string_view typed);
// A package name trimmed of blanks at both ends, folded.
std::string PackageKey(std::string_view package);
