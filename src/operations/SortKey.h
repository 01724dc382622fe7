#pragma once
// The order of the sort: the number written by the leading digits of a
// name's second part, then the rest of it as unsigned bytes.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/TransistorRecord.h"

struct SortKey {
  // The value of the digit run, all of its digits (field 2 holds at most 10,
  // so any run fits); an empty run gives 0.
  std::uint64_t number = 0;
  // What follows the digit run, trailing blanks included.
  std::string rest;

  // Number first, then rest. std::string compares its bytes as unsigned
  // char, and a proper prefix comes first, which is the text order we want.
  auto operator<=>(const SortKey&) const = default;
};

SortKey MakeSortKey(std::string_view field2);
// The key of a record's field 2.
SortKey KeyOf(const TransistorRecord& record);
