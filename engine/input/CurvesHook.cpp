#include "engine/input/GenerationHooks.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {

void generateCurves(RunState&) {
  throw ErrorStop("ERROR STOP -- GENERATED P-Y CURVES ARE NOT AVAILABLE IN THIS BUILD");
}

}  // namespace dorvik
