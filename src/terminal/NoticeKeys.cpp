#include "terminal/NoticeKeys.h"

namespace {
// As long as the command loop waits for the digit after Esc.
constexpr std::int64_t kEscDigitUs = 1000000;
}  // namespace

bool NoticeKeys::Leaves(KeyWord key, std::int64_t nowUs) {
  const bool afterEsc = escAtUs_ >= 0 && nowUs - escAtUs_ <= kEscDigitUs;
  escAtUs_ = key == keys::kEsc ? nowUs : -1;
  if (key == keys::kF10) return true;
  if (keys::AltDigitOf(keys::ScanCode(key)) == 0) return true;
  return afterEsc && keys::CharOf(key) == '0';
}
