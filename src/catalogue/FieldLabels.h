#pragma once
// The labels of the record's fields, as UTF-8: the card shows them, and a
// catalogue as CSV names its columns by them. Each letter keeps its
// alphabet: U, I, h, t, f, P and "max" are Latin, the rest Cyrillic, except
// the Latin B of "Uбэ,B" and A of "Iк(Iэ),A".

#include <array>
#include <string_view>

#include "catalogue/FieldLayout.h"

// The label of each parameter row, top to bottom.
inline constexpr std::array<std::string_view, kParameterRows> kParameterLabels = {
    "Uкэгр,В",  "Uнас.кэ", "Uнас.бэ", "h21э",  "tрас,мкс", "tсп,мкс",
    "tвкл,мкс", "fгр,МГц", "Сэ,пФ",   "Ск,пФ", "Iко,мкА"};
// The headings of a parameter row's four test conditions, left to right.
inline constexpr std::array<std::string_view, kParameterCells - kParameterValueCells>
    kConditionHeadings = {"Uкэ,В", "Uбэ,B", "Iк(Iэ),A", "Iб,А"};
// The label of each limit line, top to bottom.
inline constexpr std::array<std::string_view, kFieldCount - kFirstLimitLine + 1> kLimitLabels = {
    "Uкбmax,В", "Uкэmax,В", "Iкmax,А", "Iкиmax,А", "Iбmax,А", "Pкmax,Вт"};
