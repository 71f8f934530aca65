#pragma once
// Small soil blocks and inputs for the earth-pressure tests.
#include <sstream>
#include <string>

#include "engine/input/SoilBlock.h"
#include "engine/pressure/EarthPressure.h"

namespace dorvik::testing {

// A layer down to `bottom` with the top-of-layer values that the earth
// pressure uses.
inline SoilLayer layer(int type, double bottom, double unitWeight, double cohesion, double frictionAngle,
                       double coefficient = 0.0) {
  SoilLayer l;
  l.type = type;
  l.bottomDepth = bottom;
  l.top = {unitWeight, cohesion, frictionAngle, 0.0, 0.0, coefficient};
  l.bottom = l.top;
  return l;
}

inline SoilLayer sand(double bottom, double unitWeight, double frictionAngle, double coefficient = 0.0) {
  return layer(4, bottom, unitWeight, 0.0, frictionAngle, coefficient);
}

inline SoilLayer clay(double bottom, double unitWeight, double cohesion, double coefficient = 0.0) {
  return layer(1, bottom, unitWeight, cohesion, 0.0, coefficient);
}

// English units, free height H, no water within reach, factor 1, level backfill.
inline SoilBlock soilBlock(double freeHeight) {
  SoilBlock soil;
  soil.freeHeight = freeHeight;
  soil.activeWidth = 12.0;
  soil.pyWidth = 12.0;
  soil.waterDepthBackfill = 10000.0;
  soil.waterDepthExcavation = 10000.0;
  soil.activePressureFactor = 1.0;
  return soil;
}

inline EarthPressureInput inputFor(const SoilBlock& soil, double wallLength, int unitSystem = 1, int mode = 2) {
  return EarthPressureInput{soil, unitSystem, mode, wallLength, 1.0, soil.freeHeight, 0, 0.0, 0.0};
}

struct Generated {
  EarthPressureResult result;
  std::string report, notes, console;
};

inline Generated generate(const EarthPressureInput& input) {
  std::ostringstream report, notes, console;
  Generated g;
  g.result = generateEarthPressure(input, report, notes, console);
  g.report = report.str();
  g.notes = notes.str();
  g.console = console.str();
  return g;
}

}  // namespace dorvik::testing
