#include "engine/input/GenerationHooks.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {

void generateEarthPressure(RunState&) {
  throw ErrorStop("ERROR STOP -- GENERATED EARTH PRESSURE IS NOT AVAILABLE IN THIS BUILD");
}

double surchargePressureAt(const RunState&, double) {
  throw ErrorStop("ERROR STOP -- GENERATED EARTH PRESSURE IS NOT AVAILABLE IN THIS BUILD");
}

}  // namespace dorvik
