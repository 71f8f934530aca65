#pragma once
// p- and y-multipliers of the generated curves at a depth z below the top of
// the wall: the group reduction of closely spaced wall elements, or the
// p-y modification table when it has rows.
#include <vector>

#include "engine/curves/CurveInput.h"

namespace dorvik {

class CurveMultipliers {
 public:
  CurveMultipliers(const std::vector<PyModificationRow>& rows, double freeHeight, double activeWidth, double pyWidth)
      : rows_(rows), freeHeight_(freeHeight), activeWidth_(activeWidth), pyWidth_(pyWidth) {}

  double pMultiplier(double z) const;
  double yMultiplier(double z) const;

 private:
  double tableValue(double z, bool pColumn) const;

  const std::vector<PyModificationRow>& rows_;
  double freeHeight_;
  double activeWidth_;
  double pyWidth_;
};

}  // namespace dorvik
