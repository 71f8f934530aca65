#pragma once
// Unit texts spliced into the column headings of the soil-profile echo and
// of the curve blocks: SI texts for unit system 2, English texts otherwise.
#include <string>

namespace dorvik {

struct CurveLabels {
  std::string length;          // IN, M
  std::string forcePerLength;  // LBS/IN, KN/M
  std::string stress;          // LBS/IN**2, KN/M**2
  std::string unitWeight;      // LBS/IN**3, KN/M**3
  std::string degrees;         // DEG
};

CurveLabels curveLabelsFor(int unitSystem);

// A units line under `heading`: each label is right-aligned so that it ends
// in the column where `word` ends in the heading (words are searched left to
// right, each after the previous one); a label that would overlap the one
// before it is moved right by one blank after it.
struct UnitUnder {
  std::string word;
  std::string label;
};
std::string unitsLineUnder(const std::string& heading, std::initializer_list<UnitUnder> units);

}  // namespace dorvik
