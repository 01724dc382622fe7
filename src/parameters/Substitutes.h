#pragma once
// What can replace a transistor: the figures a type is judged by, the bounds
// a replacement must meet, and the records that may stand in, in the order a
// repairer would try them (the same kind first, then the same outline and
// lead order, then full matches before those with unknown figures, then the
// closest fit).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/RecordTable.h"
#include "parameters/DeviceKind.h"
#include "parameters/PowerRating.h"

// The figures, in the order of the bounds that test them.
enum class Figure : std::size_t {
  kUce,   // Uкэmax, V (field 83)
  kUcb,   // Uкбmax, V (field 82)
  kIc,    // Iкmax, A (field 84)
  kPc,    // Pкmax, W (field 87): its case rating, else the figure it has
  kGain,  // h21э: the minimum (field 26), else the typical value (27)
  kFt,    // fгр, MHz: the minimum (field 54), else the typical value (55)
};
inline constexpr std::size_t kFigureCount = 6;

// A record's figures; a field without a number gives none.
using Figures = std::array<std::optional<double>, kFigureCount>;
Figures ReadFigures(const TransistorRecord& record);
inline std::optional<double> Get(const Figures& f, Figure which) {
  return f[static_cast<std::size_t>(which)];
}

// A soft bound orders the candidates but excludes only a figure below this
// share of it; a hard bound excludes any figure below it.
inline constexpr double kSoftShare = 0.5;

// What a replacement must have: each figure at least its bound (no bound
// where none is set; a soft bound see above) and, when `package` is not
// blank, that package.
struct Bounds {
  Figures least;
  std::array<bool, kFigureCount> soft{};
  std::string package;  // code page 866, as typed
  // The original's Pк ratings while the Pк bound is its own: each candidate
  // is then compared on the basis both give. Empty for a typed bound.
  PowerRatings power{};

  bool Soft(Figure which) const { return soft[static_cast<std::size_t>(which)]; }
};
// A record's own figures as bounds, with no package bound. A bound taken from
// a typical h21э or fгр (the record gives no minimum) is soft.
Bounds BoundsOf(const TransistorRecord& record);
// Whether a bound is set on any figure. A record that has none of the figures
// gives no bound at all, which every record would meet: that says nothing of
// what can replace it, so such a record is offered no substitute (bounds the
// user types are taken as they are, none at all included).
bool HasFigureBound(const Bounds& bounds);

// How a candidate's package stands to the original's.
enum class Fit {
  kDropIn,       // the same outline and lead order: fits the same board
  kSamePackage,  // the same package or outline, other leads
  kOther,
};

struct Substitute {
  int number = 0;  // record number in the table
  Fit fit = Fit::kOther;
  // A damper-diode type offered for a plain one: listed after every other.
  bool otherKind = false;
  DeviceKinds kinds;
  // The bounded figures the record does not give (shown as "?").
  std::array<bool, kFigureCount> unknown{};
  PowerBasis powerBasis = PowerBasis::kCase;  // what Pк was compared on
  double distance = 0;                        // sum of |ln(figure / bound)| over the figures it has
  int known = 0;                              // the bounded figures it has
  Figures figures{};                          // Pк as compared

  bool Full() const;
  bool Unknown(Figure which) const { return unknown[static_cast<std::size_t>(which)]; }
};

// The records that may replace `original` (0 for none) under `bounds`, best
// first. A record qualifies when no figure it has falls below its bound (a
// soft bound: below kSoftShare of it) and it has at least one bounded figure;
// a Darlington is offered only for a Darlington and a type with built-in
// resistors only for one, each the other way round too. The order: damper
// types offered for a plain one last; within that drop-ins, then the same
// package, then the rest; within each, records with every bounded figure,
// then those lacking some, then those lacking more than they give; then the
// smallest distance per figure a record has; then fewer unknown figures;
// ties in table order. The original never appears; without one
// every fit is kOther and every kind qualifies; a package bound only filters.
std::vector<Substitute> SelectSubstitutes(const RecordTable& table, const Bounds& bounds,
                                          int original);

// The order of SelectSubstitutes: whether `a` is offered before `b`. Every
// key is a figure of one record alone, the distance made equal on a grid
// before it is compared, so this is a strict weak ordering.
bool OfferedBefore(const Substitute& a, const Substitute& b);
