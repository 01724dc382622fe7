#include "operations/SortKey.h"

#include <limits>

SortKey MakeSortKey(std::string_view field2) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  SortKey key;
  std::size_t i = 0;
  for (; i < field2.size() && field2[i] >= '0' && field2[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(field2[i] - '0');
    // Saturates rather than wraps, for texts longer than any field 2.
    key.number = key.number > (kMax - digit) / 10 ? kMax : key.number * 10 + digit;
  }
  key.rest = field2.substr(i);
  return key;
}

SortKey KeyOf(const TransistorRecord& record) {
  return MakeSortKey(record.GetField(2));
}
