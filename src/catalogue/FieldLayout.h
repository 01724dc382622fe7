#pragma once
// The 87 fields of a transistor record: where each lies in the 1025-byte
// image and where the card shows and edits it.

#include <array>
#include <cstddef>
#include <cstdint>

using FieldNo = int;  // 1 ... 87, in layout order and in the form's cursor order

inline constexpr int kFieldCount = 87;
inline constexpr int kRecordSize = 1025;

struct FieldPlace {
  int offset;    // of the length byte, from the start of the record
  int capacity;  // characters the field can hold
  int cardRow;   // screen row of the value on the card
  int cardCol;   // screen column of the value's first character
};

// The eleven rows of the parameter table (fields 5 ... 81, seven cells each).
inline constexpr int kParameterRows = 11;
inline constexpr int kParameterCells = 7;
// A parameter row's first cells: its three values (minimum, typical,
// maximum); its four test conditions follow.
inline constexpr int kParameterValueCells = 3;
// The cells of a parameter row's test conditions, counted from its first.
inline constexpr int kCollectorVoltageCell = 3;  // Uкэ, V
inline constexpr int kBaseVoltageCell = 4;       // Uбэ, V
inline constexpr int kCollectorCurrentCell = 5;  // Iк(Iэ), A
inline constexpr int kBaseCurrentCell = 6;       // Iб, A
inline constexpr FieldNo kFirstLimitLine = 82;   // fields 82 ... 87, six limit lines
inline constexpr FieldNo kPackageField = 4;      // "Корпус", the package's name
inline constexpr FieldNo kPictureField = 87;
// Field 87's characters 49 ... 57 name the picture; the text before them is
// the Pкmax line's own.
inline constexpr std::size_t kPictureNameStart = 48;

// The first field of ParameterRow k (1 ... 11).
constexpr FieldNo ParameterRow(int k) {
  return 5 + kParameterCells * (k - 1);
}
// The field of LimitLine k (1 ... 6).
constexpr FieldNo LimitLine(int k) {
  return kFirstLimitLine + k - 1;
}
// The limit lines by what they hold.
inline constexpr FieldNo kCollectorBaseMax = LimitLine(1);     // Uкбmax, V
inline constexpr FieldNo kCollectorEmitterMax = LimitLine(2);  // Uкэmax, V
inline constexpr FieldNo kCollectorMax = LimitLine(3);         // Iкmax, A
inline constexpr FieldNo kCollectorPulseMax = LimitLine(4);    // Iкиmax, A
inline constexpr FieldNo kBaseMax = LimitLine(5);              // Iбmax, A
inline constexpr FieldNo kPowerMax = LimitLine(6);             // Pкmax, W, and the picture name

namespace detail {
constexpr std::array<FieldPlace, kFieldCount> MakeFieldLayout() {
  std::array<FieldPlace, kFieldCount> t{};
  t[0] = {0, 5, 2, 7};
  t[1] = {6, 10, 2, 12};
  t[2] = {17, 3, 3, 12};
  t[3] = {21, 6, 3, 30};
  constexpr int cellOffset[kParameterCells] = {0, 7, 14, 21, 30, 40, 51};
  constexpr int cellCapacity[kParameterCells] = {6, 6, 6, 8, 9, 10, 7};
  constexpr int cellCol[kParameterCells] = {16, 23, 30, 37, 46, 56, 67};
  for (int k = 1; k <= kParameterRows; ++k) {
    for (int c = 0; c < kParameterCells; ++c) {
      t[ParameterRow(k) - 1 + c] = {28 + 59 * (k - 1) + cellOffset[c], cellCapacity[c], 4 + k,
                                    cellCol[c]};
    }
  }
  for (int k = 1; k <= 6; ++k) t[LimitLine(k) - 1] = {677 + 58 * (k - 1), 57, 15 + k, 17};
  return t;
}
}  // namespace detail

inline constexpr std::array<FieldPlace, kFieldCount> FieldLayout = detail::MakeFieldLayout();

constexpr const FieldPlace& Field(FieldNo n) {
  return FieldLayout[n - 1];
}

static_assert(FieldLayout[86].offset + FieldLayout[86].capacity + 1 == kRecordSize);
