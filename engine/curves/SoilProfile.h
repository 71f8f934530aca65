#pragma once
// The soil profile below the excavation level from which the curves are
// generated: the curve-generation layers, the unit-weight table, the strength
// table and the depths of the curves. Depths x are measured below the
// excavation level (x = 0 is the ground surface of the excavation side).
#include <vector>

#include "engine/input/SoilBlock.h"

namespace dorvik {

struct CurveLayer {
  int type = 0;                     // soil type code 1..7 as given
  double top = 0;                   // ZTL, x of the top
  double bottom = 0;                // ZBL, x of the bottom (the cut depth for a cut layer)
  double modulus = 0;               // KPYL: fifth top value K (rock mass modulus for weak rock)
  std::vector<double> curveDepths;  // x of the layer's curves
};

struct UnitWeightPoint {
  double x = 0;
  double unitWeight = 0;  // effective
};

struct StrengthPoint {
  double x = 0;
  double cohesion = 0;
  double frictionAngle = 0;  // radians
  double e50 = 0;
  double unitFactor = 1.0;
  double sixthValue = 0;       // KO, RQD for weak rock
  double frictionDegrees = 0;  // as given, for the echo
};

struct SoilProfile {
  double freeHeight = 0;                     // H
  double waterUnitWeight = 0;                // 0.036, or 9.81 in SI
  double curveOffset = 0;                    // 0.1, or 0.01 in SI
  std::vector<CurveLayer> layers;            // NLY layers
  std::vector<UnitWeightPoint> unitWeights;  // NW points
  std::vector<StrengthPoint> strengths;      // NS points, two per layer

  int curveCount() const;
};

// Builds the profile from the input layers. `depthLimit` is the depth below
// the top of the wall at which the profile is cut (two increments below the
// tip). Throws ErrorStop when more than 10 layers reach below the
// excavation level.
SoilProfile buildSoilProfile(const SoilBlock& soil, int unitSystem, double depthLimit);

// Depths of the curves of a layer from x = top to x = bottom: five, or one at
// the middle when the layer is thinner than twice the offset.
std::vector<double> curveDepthsOf(double top, double bottom, double offset);

}  // namespace dorvik
