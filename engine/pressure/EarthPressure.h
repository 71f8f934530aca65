#pragma once
// Generated active earth pressure of a problem block (earth-pressure codes 2,
// triangular distribution, and 3, anchored-wall trapezoid).
//
// From the backfill soil profile the step subdivides the layers at the
// excavation level and the backfill water table, echoes the wall, surcharge
// and soil data, computes the effective overburden and the Rankine
// coefficients, describes the active pressure above the excavation level by
// layer resultants, samples the net pressure along the wall (soil, surcharge
// and water on both sides) and, for code 3, redistributes the samples above
// the excavation level into the apparent-pressure trapezoid.
//
// Report sections go to `report`, slope warnings also to `notes`, and the
// net-pressure message also to `console`. Problems that end the block throw
// dorvik::ErrorStop after whatever has been written.
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/SoilBlock.h"

namespace dorvik {

struct EarthPressureInput {
  const SoilBlock& soil;      // R11a to R11d
  int unitSystem = 1;         // 1 English, 2 SI, 3 generic
  int earthPressureMode = 2;  // 2 triangular, 3 trapezoid
  double wallLength = 0;      // incrementCount * incrementLength
  double incrementLength = 0;
  double freeHeight = 0;          // the wall's free height of the control record
  int supportRowCount = 0;        // rows of the lateral-spring and tieback table
  double tiebackTopDepth = 0;     // depth of its first row
  double tiebackBottomDepth = 0;  // depth of its last row
};

// One row of the pressure file: depth and pressures per unit width of wall.
struct PressureSample {
  double depth = 0;
  double net = 0;        // net pressure
  double soil = 0;       // soil part
  double surcharge = 0;  // surcharge part
};

struct EarthPressureResult {
  int pointCount = 0;                     // N, the points down to the wall tip
  std::vector<PressureSample> points;     // every sampled row, surface first
  double backfillStressAtExcavation = 0;  // SIGV(LP)
};

// The whole step in memory; writes no file.
EarthPressureResult generateEarthPressure(const EarthPressureInput& input, std::ostream& report, std::ostream& notes,
                                          std::ostream& console);

// The pressure file: N on line 1, then one row per point
// (5X E10.3 4X E10.3 4X E10.3 4X E10.3). Returns the file's text; throws
// ErrorStop when the file cannot be written.
std::string writePressureFile(const EarthPressureResult& result, const std::string& path);

// The step as a block runs it: creates the empty scratch file "debug.dat",
// generates, writes "ZELTAR.001" (both in the current directory) and returns
// SIGV(LP). The text of "ZELTAR.001" goes to `pressureFileText` when given.
double runEarthPressureStep(const EarthPressureInput& input, std::ostream& report, std::ostream& notes,
                            std::ostream& console, std::string* pressureFileText = nullptr);

}  // namespace dorvik
