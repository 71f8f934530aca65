#pragma once
// Splits the backfill soil layers at the excavation level and at the backfill
// water table, so that each of these depths is the top of a layer.
#include <vector>

namespace dorvik {

constexpr double kDepthTolerance = 1.0E-5;  // TOL
constexpr int kMaxSubdividedLayers = 20;

// One layer of the earth-pressure step; properties are constant over it.
struct PressureLayer {
  double thickness = 0;        // THK
  double top = 0;              // ZTOP
  double unitWeight = 0;       // GAM, total
  double cohesion = 0;         // C
  double frictionAngle = 0;    // PHI, degrees
  double userCoefficient = 0;  // KO, 0 when the computed coefficient applies
  bool drained = false;        // DRAINED: sand, silt and rock
  double modifier = 0;         // PMOD
};

struct SubdividedLayers {
  std::vector<PressureLayer> layers;  // NL layers (21 when `overflow`)
  double bottom = 0;                  // ZTOP(NL+1)
  int excavationLayer = 0;            // LP, 1-based, 0 when no layer top lies at H
  int waterTableLayer = 0;            // LW, 1-based, 0 when no layer top lies at DWB
  bool overflow = false;              // more than 20 layers
};

// `input` holds the layers top down, each with its thickness; the list ends
// at the first layer whose thickness is not positive.
SubdividedLayers subdivideLayers(const std::vector<PressureLayer>& input, double freeHeight, double waterDepthBackfill,
                                 double activePressureFactor);

}  // namespace dorvik
