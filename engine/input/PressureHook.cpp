// The earth-pressure step of a block, fed from the run state.
#include <iostream>

#include "engine/input/GenerationHooks.h"
#include "engine/pressure/EarthPressure.h"
#include "engine/pressure/SurchargePressure.h"

namespace dorvik {

std::string generateEarthPressure(RunState& state) {
  const EarthPressureInput input{
      state.soil,       state.unitSystem,      state.earthPressureMode, state.wallLength,        state.incrementLength,
      state.freeHeight, state.supportRowCount, state.tiebackTopDepth,   state.tiebackBottomDepth};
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
