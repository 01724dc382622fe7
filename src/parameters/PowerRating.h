#pragma once
// The collector dissipation of a record read on its basis. The Pкmax line
// (field 87) may give the rating with the case held at a temperature (Тк,
// Tc, or on a heat sink), the rating in free air (Та, Ta, without a heat
// sink), or both, in either order:
//
//   "40 (Та<=25°С: 2)"       case 40, free air 2
//   "2 (Тк<=25°С: 40)"       free air 2, case 40
//   "65 (Тк<=25°С)"          case 65
//   "1 (без теплоотвода)"    free air 1
//   "(с теплоотводом 10)"    case 10
//   "40"                     40 on no stated basis
//
// The label in parentheses names the basis of the figure after its colon,
// the other figure having the other basis; a label without a figure of its
// own names the basis of the first figure. A rating at the soldering point
// (Тпайки) counts as a case rating: it too holds the part's mounting at a
// temperature.

#include <optional>
#include <string_view>

#include "catalogue/TransistorRecord.h"

struct PowerRatings {
  std::optional<double> caseRating{};
  std::optional<double> freeAir{};
  std::optional<double> unstated{};  // a figure without a basis

  bool operator==(const PowerRatings&) const = default;
};

// The ratings of a Pкmax text (code page 866, without the picture name).
PowerRatings ReadPowerRatings(std::string_view text);
// The ratings of a record's field 87.
PowerRatings ReadPowerRatings(const TransistorRecord& record);
