#include "parameters/Substitutes.h"

#include <algorithm>
#include <cmath>

#include "parameters/DrawingLeads.h"
#include "parameters/FieldNumber.h"
#include "parameters/TextKey.h"

namespace {

constexpr FieldNo kGainMinField = 26;
constexpr FieldNo kGainTypicalField = 27;
constexpr FieldNo kFtMinField = 54;
constexpr FieldNo kFtTypicalField = 55;

constexpr std::size_t Index(Figure which) {
  return static_cast<std::size_t>(which);
}

std::optional<double> MinimumElseTypical(const TransistorRecord& record, FieldNo minimum,
                                         FieldNo typical) {
  if (auto value = FieldNumber(record, minimum)) return value;
  return FieldNumber(record, typical);
}

// The six figures, Pк from ratings already read.
Figures FiguresOf(const TransistorRecord& record, const PowerRatings& power) {
  Figures f;
  f[Index(Figure::kUce)] = FieldNumber(record, kCollectorEmitterMax);
  f[Index(Figure::kUcb)] = FieldNumber(record, kCollectorBaseMax);
  f[Index(Figure::kIc)] = FieldNumber(record, kCollectorMax);
  f[Index(Figure::kPc)] = HeadlinePower(power);
  f[Index(Figure::kGain)] = MinimumElseTypical(record, kGainMinField, kGainTypicalField);
  f[Index(Figure::kFt)] = MinimumElseTypical(record, kFtMinField, kFtTypicalField);
  return f;
}

// Whether a bound comes from a typical figure alone.
bool TypicalOnly(const TransistorRecord& record, FieldNo minimum, FieldNo typical) {
  return !FieldNumber(record, minimum) && FieldNumber(record, typical);
}

// The distance on a grid of 2^-30 (about a billionth) of its own size: sums
// that are equal but for rounding (ln 1.2 + ln 3.33 against ln 4, a part 20 %
// over in Uкэ and 233 % in Pк against one 300 % over in Pк) become the same
// number, and ties keep the catalogue order. The distances are made equal
// before they are compared, so that the order compares plain numbers: a
// comparison with a tolerance would not be a strict weak ordering (a ties b
// and b ties c, yet a < c), which std::stable_sort requires.
double OnGrid(double distance) {
  constexpr int kBits = 30;
  if (distance == 0 || !std::isfinite(distance)) return distance;
  int exponent = 0;
  const double mantissa = std::frexp(distance, &exponent);
  return std::ldexp(std::round(std::ldexp(mantissa, kBits)), exponent - kBits);
}

// What a candidate's package is compared with.
struct Reference {
  std::string package;  // PackageKey; empty matches nothing
  std::string drawing;  // folded PictureName; empty matches nothing
  std::optional<DrawingLeads> leads;
  DeviceKinds kinds;
  bool known = false;  // there is an original
};

Reference ReferenceOf(const RecordTable& table, int original) {
  if (original < 1 || original > table.recordCount()) return {};
  const TransistorRecord& record = table.Record(original);
  return {PackageKey(record.GetField(kPackageField)), FoldedText(PictureName(record)),
          RecordDrawingLeads(record), ReadDeviceKinds(record), true};
}

// Drop-in: the same outline family and lead order by the drawings' table;
// for a drawing the table does not know, the same package cell and drawing.
Fit FitOf(const TransistorRecord& record, const Reference& ref) {
  const std::string package = PackageKey(record.GetField(kPackageField));
  const bool samePackage = !ref.package.empty() && package == ref.package;
  const std::optional<DrawingLeads> leads = RecordDrawingLeads(record);
  if (ref.leads && leads) {
    if (SameLeads(*ref.leads, *leads)) return Fit::kDropIn;
    return samePackage || ref.leads->family == leads->family ? Fit::kSamePackage : Fit::kOther;
  }
  if (!samePackage) return Fit::kOther;
  const std::string drawing = FoldedText(PictureName(record));
  return !ref.drawing.empty() && drawing == ref.drawing ? Fit::kDropIn : Fit::kSamePackage;
}

// Whether a kind of device may stand in for the original's at all.
bool KindsAgree(const DeviceKinds& original, const DeviceKinds& candidate) {
  return original.darlington == candidate.darlington && original.resistors == candidate.resistors;
}

// The candidate's Pк as compared with the bound in force.
PowerComparison PowerAgainst(const Bounds& bounds, const PowerRatings& candidate) {
  const std::optional<double> bound = bounds.least[Index(Figure::kPc)];
  if (bound && bounds.power != PowerRatings{}) return ComparePower(bounds.power, candidate);
  if (bound) return ComparePower(*bound, candidate);
  return {std::nullopt, HeadlinePower(candidate), PowerBasis::kCase};
}

// Fills in the unknown figures and the distance; false when a figure the
// record has falls below its bound, or the record has none of the bounded
// figures. A bound of zero or below is met by any figure and adds no distance.
bool Measure(Substitute& s, const Figures& least, const Bounds& bounds) {
  double sum = 0;
  bool anyBound = false;
  for (std::size_t i = 0; i < kFigureCount; ++i) {
    if (!least[i]) continue;
    anyBound = true;
    const std::optional<double> figure = s.figures[i];
    if (!figure) {
      s.unknown[i] = true;
      continue;
    }
    ++s.known;
    const double floor = bounds.soft[i] ? *least[i] * kSoftShare : *least[i];
    if (*figure < floor) return false;
    if (*least[i] > 0) sum += std::fabs(std::log(*figure / *least[i]));
  }
  s.distance = sum;
  return s.known > 0 || !anyBound;
}

std::size_t UnknownCount(const Substitute& s) {
  return static_cast<std::size_t>(std::count(s.unknown.begin(), s.unknown.end(), true));
}

// A record lacking more of the bounded figures than it gives: what is known
// of it says little, so it comes after those that give most of them.
bool MostlyUnknown(const Substitute& s) {
  return UnknownCount(s) > static_cast<std::size_t>(s.known);
}

// The fit of the figures a record has: its distance per known figure, so that
// a record is not put first for giving fewer figures.
double MeanDistance(const Substitute& s) {
  return s.known > 0 ? s.distance / s.known : 0;
}

}  // namespace

bool Substitute::Full() const {
  return std::none_of(unknown.begin(), unknown.end(), [](bool u) { return u; });
}

Figures ReadFigures(const TransistorRecord& record) {
  return FiguresOf(record, ReadPowerRatings(record));
}

Bounds BoundsOf(const TransistorRecord& record) {
  Bounds bounds{ReadFigures(record), {}, {}, ReadPowerRatings(record)};
  bounds.soft[Index(Figure::kGain)] = TypicalOnly(record, kGainMinField, kGainTypicalField);
  bounds.soft[Index(Figure::kFt)] = TypicalOnly(record, kFtMinField, kFtTypicalField);
  return bounds;
}

bool HasFigureBound(const Bounds& bounds) {
  return std::any_of(bounds.least.begin(), bounds.least.end(),
                     [](const std::optional<double>& b) { return b.has_value(); });
}

bool OfferedBefore(const Substitute& a, const Substitute& b) {
  if (a.otherKind != b.otherKind) return b.otherKind;
  if (a.fit != b.fit) return a.fit < b.fit;
  if (a.Full() != b.Full()) return a.Full();
  if (MostlyUnknown(a) != MostlyUnknown(b)) return MostlyUnknown(b);
  if (OnGrid(MeanDistance(a)) != OnGrid(MeanDistance(b))) {
    return OnGrid(MeanDistance(a)) < OnGrid(MeanDistance(b));
  }
  return UnknownCount(a) < UnknownCount(b);
}

std::vector<Substitute> SelectSubstitutes(const RecordTable& table, const Bounds& bounds,
                                          int original) {
  const Reference ref = ReferenceOf(table, original);
  const std::string packageBound = PackageKey(bounds.package);
  std::vector<Substitute> found;
  for (int n = 1; n <= table.recordCount(); ++n) {
    if (n == original) continue;
    const TransistorRecord& record = table.Record(n);
    if (!packageBound.empty() && PackageKey(record.GetField(kPackageField)) != packageBound) {
      continue;
    }
    Substitute s;
    s.number = n;
    s.kinds = ReadDeviceKinds(record);
    if (ref.known && !KindsAgree(ref.kinds, s.kinds)) continue;
    s.otherKind = ref.known && !ref.kinds.damper && s.kinds.damper;
    const PowerRatings ratings = ReadPowerRatings(record);
    s.figures = FiguresOf(record, ratings);
    Figures least = bounds.least;
    const PowerComparison power = PowerAgainst(bounds, ratings);
    least[Index(Figure::kPc)] = power.original;
    s.figures[Index(Figure::kPc)] = power.candidate;
    s.powerBasis = power.basis;
    if (!Measure(s, least, bounds)) continue;
    s.fit = FitOf(record, ref);
    found.push_back(s);
  }
  std::stable_sort(found.begin(), found.end(), OfferedBefore);
  return found;
}
