#pragma once
// Working data of one run of the earth-pressure step and its sub-steps.
// Internal to engine/pressure.
#include <ostream>
#include <string>
#include <vector>

#include "engine/pressure/EarthPressure.h"
#include "engine/pressure/LayerSubdivision.h"
#include "engine/pressure/PressureLabels.h"

namespace dorvik {

// The single surcharge that the layer resultants describe: the legacy fields
// of the soil block, overwritten by each row of the surcharge table in turn.
struct CurrentSurcharge {
  double pointLoad = 0;
  double lineLoad = 0;
  double stripLoad = 0;
  double distance = 0;
  double width = 0;
};

struct PressureWork {
  const EarthPressureInput& input;
  PressureLabels labels;
  double H = 0, DWB = 0, DWE = 0, QS = 0, FACTOR = 0, BETA = 0;
  double GAMW = 0;
  CurrentSurcharge current;
  SubdividedLayers sub;
  // Per subdivided layer (0-based index = layer number - 1).
  std::vector<char> belowWaterTable;  // BELOWWT
  std::vector<double> SIGV;           // SIGV(1..NL)
  std::vector<double> KA, TA, KP;
  double FSUM = 0;  // force sum above the excavation level

  explicit PressureWork(const EarthPressureInput& in) : input(in) {}
  int NL() const { return static_cast<int>(sub.layers.size()); }
  int LP() const { return sub.excavationLayer; }
  int LW() const { return sub.waterTableLayer; }
  const PressureLayer& layer(int number) const { return sub.layers[number - 1]; }
  bool drainedBelowWaterTable(int number) const { return layer(number).drained && belowWaterTable[number - 1]; }
};

// The value itself, or an ErrorStop naming `what` when it is NaN or infinite.
double finiteValue(double value, const char* what);

// Two empty lines and the boxed title (50 characters, asterisks at both ends).
void writeSectionBox(std::ostream& out, const std::string& title);

void echoWallAndSoil(PressureWork& work, std::ostream& report);
void computeOverburdenAndCoefficients(PressureWork& work, std::ostream& report, std::ostream& notes);
void describeLayerResultants(PressureWork& work, std::ostream& report, std::ostream& console);
EarthPressureResult samplePressure(PressureWork& work);

}  // namespace dorvik
