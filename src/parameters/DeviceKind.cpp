#include "parameters/DeviceKind.h"

#include <array>

#include "catalogue/FieldLayout.h"
#include "parameters/TextKey.h"
#include "text/Cp866.h"

namespace {

struct KindWords {
  DeviceKind kind;
  std::string_view russian;  // code page 866
  std::string_view latin;
};
constexpr std::array<KindWords, 3> kKindWords = {{
    {DeviceKind::kDarlington, "составной"_cp866, "Darlington"},
    {DeviceKind::kDamper, "демпфер"_cp866, "damper"},
    {DeviceKind::kResistors, "резисторы"_cp866, "resistors"},
}};

std::string Bracketed(std::string_view word) {
  return "[" + std::string(word) + "]";
}

void Set(DeviceKinds& kinds, DeviceKind kind) {
  switch (kind) {
    case DeviceKind::kDarlington:
      kinds.darlington = true;
      break;
    case DeviceKind::kDamper:
      kinds.damper = true;
      break;
    case DeviceKind::kResistors:
      kinds.resistors = true;
      break;
  }
}

}  // namespace

DeviceKinds DeviceKindsInText(std::string_view text) {
  const std::string folded = FoldedText(text);
  DeviceKinds kinds;
  for (const KindWords& words : kKindWords) {
    for (const std::string& mark :
         {FoldedText(Bracketed(words.russian)), FoldedText(Bracketed(words.latin))}) {
      if (folded.find(mark) != std::string::npos) Set(kinds, words.kind);
    }
  }
  return kinds;
}

DeviceKinds ReadDeviceKinds(const TransistorRecord& record) {
  std::string text;
  for (int k = 1; k <= 6; ++k) {
    std::string line = record.GetField(LimitLine(k));
    // The last nine characters of field 87 name the drawing, never a mark.
    if (LimitLine(k) == kPictureField && line.size() > kPictureNameStart) {
      line.resize(kPictureNameStart);
    }
    text += line;
    text += ' ';
  }
  return DeviceKindsInText(text);
}

std::string DeviceKindMark(DeviceKind kind) {
  for (const KindWords& words : kKindWords) {
    if (words.kind == kind) return Bracketed(words.russian);
  }
  return {};
}
