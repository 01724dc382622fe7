#include "parameters/TextKey.h"

#include <cstdint>

#include "text/TrimBlanks.h"

namespace {

bool IsBlank(char c) {
  return static_cast<std::uint8_t>(c) <= 0x20;
}

}  // namespace

std::string NameKey(std::string_view typed) {
  std::string out;
  for (const char c : typed) {
    if (!IsBlank(c)) out += FoldedChar(c);
  }
  return out;
}

std::string NameKey(const TransistorRecord& record) {
  return NameKey(record.GetField(1) + record.GetField(2));
}

std::string PackageKey(std::string_view package) {
  return FoldedText(TrimBlanks(package));
}
