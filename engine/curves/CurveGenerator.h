#pragma once
// The p-y curve step of a problem block: the soil profile below the
// excavation level on both sides of the wall, a curve of the layer's
// criterion at five depths of every layer, the report sections, and the curve
// file "SOILDATA" that the input stage reads back.
#include <ostream>

#include "engine/curves/CurveInput.h"
#include "engine/input/SoilBlock.h"

namespace dorvik {

// Writes the curve file (input.curveFilePath, created or replaced), the
// report sections to `report` and the console lines to `console`. Returns
// the set count written on line 1 of the file and the generated curves.
// Throws ErrorStop when the data do not allow the curves to be generated;
// the report then holds what was written before the stop.
CurveGenerationResult generatePyCurves(const SoilBlock& soil, const CurveInput& input, std::ostream& report,
                                       std::ostream& console);

}  // namespace dorvik
