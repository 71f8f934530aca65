#pragma once
// The soil block of a problem (records R11a to R11d of the project data
// file) as the engine keeps it. Read by the input stage, used by earth
// pressure generation, surcharge pressure and curve generation.
#include <array>
#include <vector>

namespace dorvik {

struct Surcharge {
  int type = 0;          // 1 point load, 2 line load, 3 strip load
  double magnitude = 0;  // F, F/L or F/L^2 by type
  double distance = 0;   // from the wall (strip: to its middle), engine length units
  double width = 0;      // strip width, engine length units
};

// One soil layer. The six values per row, by soil type:
//   clay (1-3): unit weight, cohesion, -, E50, k, earth-pressure coefficient
//   sand (4):   unit weight, -, friction angle, -, k, earth-pressure coefficient
//   silt (5):   unit weight, cohesion, friction angle, E50, k, earth-pressure coefficient
//   strong rock (6): unit weight, uniaxial compressive strength, -, -, -, -
//   weak rock (7):   unit weight, uniaxial compressive strength, -, krm, elastic modulus, RQD
struct SoilLayer {
  int type = 0;
  double bottomDepth = 0;          // depth of the layer's bottom below the top of the wall
  std::array<double, 6> top{};     // values at the top of the layer
  std::array<double, 6> bottom{};  // values at the bottom of the layer
};

enum SoilValue {
  kUnitWeight = 0,
  kCohesion = 1,
  kFrictionAngle = 2,
  kE50 = 3,
  kModulusK = 4,
  kPressureCoefficient = 5
};

struct SoilBlock {
  // R11a
  double freeHeight = 0;            // H
  double activeWidth = 0;           // WA, width for earth pressure above the excavation level
  double pyWidth = 0;               // WP, width for soil resistance
  double waterDepthBackfill = 0;    // DWB
  double waterDepthExcavation = 0;  // DWE
  double activePressureFactor = 0;  // FACTOR
  int pressureOption = 0;           // IOPT
  double backfillSlope = 0;         // BETA, degrees
  // R11b
  double topSurcharge = 0;      // QS
  double legacyDistance = 0;    // X0
  double legacyPointLoad = 0;   // P0
  double legacyLineLoad = 0;    // L0
  double legacyStripLoad = 0;   // S0
  double legacyStripWidth = 0;  // W0
  // R11c (SI distances and widths already divided by 1000)
  std::vector<Surcharge> surcharges;
  // R11d
  std::vector<SoilLayer> layers;
};

}  // namespace dorvik
