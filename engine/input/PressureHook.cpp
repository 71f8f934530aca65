// The earth-pressure step of a block, fed from the run state.
#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/input/GenerationHooks.h"
#include "engine/pressure/EarthPressure.h"
#include "engine/pressure/SurchargePressure.h"

namespace dorvik {

namespace {

// The shallowest and the deepest support above the excavation level, which
// the anchored-wall trapezoid spans: a spring at the toe holds nothing
// above it, and it is not counted among the supports either. Without any
// support there, the shallowest and deepest of all and every row (the
// trapezoid then says it needs a support above the excavation level).
// Returns the number of support rows the trapezoid counts.
int setTrapezoidSupports(RunState& state) {
  const std::vector<double>& depths = state.supportDepths;
  if (depths.empty()) return state.supportRowCount;
  const double level = state.soil.freeHeight;
  const bool anyAbove = std::any_of(depths.begin(), depths.end(), [&](double d) { return d < level; });
  bool first = true;
  int leftOut = 0;
  for (const double depth : depths) {
    if (anyAbove && !(depth < level)) {
      ++leftOut;
      continue;
    }
    state.tiebackTopDepth = first ? depth : std::min(state.tiebackTopDepth, depth);
    state.tiebackBottomDepth = first ? depth : std::max(state.tiebackBottomDepth, depth);
    first = false;
  }
  return state.supportRowCount - leftOut;
}

}  // namespace

std::string generateEarthPressure(RunState& state) {
  const int supports = setTrapezoidSupports(state);
  const EarthPressureInput input{state.soil,       state.unitSystem,      state.earthPressureMode,
                                 state.wallLength, state.incrementLength, state.freeHeight,
                                 supports,         state.tiebackTopDepth, state.tiebackBottomDepth};
  std::string fileText;
  state.backfillStressAtExcavation = runEarthPressureStep(input, state.report, state.notes, std::cerr, &fileText);
  return fileText;
}

double surchargePressureAt(const RunState& state, double depth) {
  // With user-specified pressure the generation has not run and the surcharge
  // forms are normalised with the free height of the wall.
  const double generatedHeight = state.earthPressureMode >= 2 ? state.soil.freeHeight : 0.0;
  return surchargePressure(state.soil.surcharges, generatedHeight, state.freeHeight, state.wallLength, depth);
}

}  // namespace dorvik
