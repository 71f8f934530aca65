#include <iostream>

#include "engine/curves/CurveGenerator.h"
#include "engine/input/GenerationHooks.h"

namespace dorvik {

// The curve step of the block: the generated curves and the external sets
// go to "SOILDATA" in the current directory; the console lines go to the
// standard error stream.
std::string generateCurves(RunState& state) {
  CurveInput input;
  input.unitSystem = state.unitSystem;
  input.incrementLength = state.incrementLength;
  input.incrementCount = state.incrementCount;
  for (const PyModifier& row : state.pyModifiers)
    input.modifications.push_back({row.depth, row.pMultiplier, row.yMultiplier});
  for (const ExternalCurve& curve : state.externalCurves) {
    ExternalCurveSet set;
    set.station = curve.station;
    set.y = curve.y;
    set.p = curve.p;
    input.externalSets.push_back(std::move(set));
  }
  input.lastNetPressure = state.lastNetPressure;
  input.backfillStressAtExcavation = state.backfillStressAtExcavation;
  input.curveFilePath = "SOILDATA";
  // The free height of the soil record is the one the curves are built for.
  state.freeHeight = state.soil.freeHeight;
  return generatePyCurves(state.soil, input, state.report, std::cerr).fileText;
}

}  // namespace dorvik
