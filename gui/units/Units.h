#pragma once
// Unit systems, unit label codes and conversion factors.
//
// A project is in one of three unit systems: 1 English (lbs, in, ft), 2 SI
// (kN, m, mm), 3 generic (F and L stand for any consistent units). Tables,
// numeric edits and plots carry short label codes such as "F/L2^3" that are
// written out per system:
//
//   LabelText("F/L2^3", kEnglish)       "lbs/ft^3"     (table columns)
//   LabelText("F/L2^3", kGeneric)       "F/L^3"
//   EditLabelText("F/L2^2", kGeneric)   "F/L2^2"       (numeric edits)
//   AxisLabelText("F/L", kSI)           "kN/m"         (plot axes)
//
// and converted between English and SI by a factor that a stored value is
// multiplied with:
//
//   Factor(kEnglish, kSI, "L2")         1 / 3.280839895  (100 ft -> 30.48 m)
//   Factor(kSI, kEnglish, "F-L^2")      224.8089237 * 39.37007874^2
#include <array>
#include <string>
#include <string_view>

namespace dorvik {

inline constexpr int kEnglish = 1;
inline constexpr int kSI = 2;
inline constexpr int kGeneric = 3;

// A unit system number brought into 1..3 (0 or less gives 1, more gives 3).
int ClampUnitSystem(int system);

struct UnitCode {
  const char* code;     // "F", "F1", ..., "L3"
  const char* english;  // word in the English system
  const char* si;       // word in the SI system
  const char* generic;  // word in table columns of the generic system
  long double factor;   // English units per one SI unit
};

// The ten codes: F, F1, F2, L, L1, L2, F4, F5, L3, F6.
const std::array<UnitCode, 10>& UnitCodes();

// A label written out for a table column caption: every occurrence of every
// code replaced by its word in the given system (generic words included).
std::string LabelText(std::string_view label, int system);

// A label written out beside a numeric edit: in English and SI only the
// first force code found (order F6 F5 F4 F2 F1 F) and the first length code
// found (order L2 L1 L3 L) are replaced, each in all its occurrences; the
// generic system shows the label unchanged.
std::string EditLabelText(std::string_view label, int system);

// A label written out on a plot axis: as for numeric edits, with the force
// codes F2 F1 F and the length codes L2 L1 L only.
std::string AxisLabelText(std::string_view label, int system);

// The multiplier for a value labelled `label` when its system changes from
// `from` to `to`: 1 unless the change is between English and SI. Each side of
// the first "/" is a product of force terms (F, F0..F6, optional "^" and a
// one-digit power) and length terms (L, L0..L3, optional power); any other
// character (separators, "RAD.", "DEG.") counts for nothing.
long double Factor(int from, int to, std::string_view label);

}  // namespace dorvik
