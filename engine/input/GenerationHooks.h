#pragma once
// The generation steps called while a block is read. Each is defined in its
// own file of this folder so that the generators can be linked in on their
// own.
#include "engine/run/RunState.h"

namespace dorvik {

// Runs the earth-pressure step: writes its report sections and run-notes
// warnings, and the scratch file "ZELTAR.001" in the current directory,
// which the block then reads back. Returns the text of that file.
std::string generateEarthPressure(RunState& state);

// The surcharge pressure at a depth below the top of the wall, per unit
// width, from the surcharge rows of the soil block.
double surchargePressureAt(const RunState& state, double depth);

// Runs the curve step: writes its report sections and the scratch file
// "SOILDATA" in the current directory, which the block then reads back.
// The external sets are in state.externalCurves (multipliers applied).
// Returns the text of that file.
std::string generateCurves(RunState& state);

}  // namespace dorvik
