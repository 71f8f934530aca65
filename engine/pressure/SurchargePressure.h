#pragma once
// Lateral pressure on the wall from point, line and strip surcharges on the
// backfill, by the empirical elastic-solution forms usual for retaining
// structures (m = X/H, n = z/H):
//   point Q:  0.28 Q n^2 / (H^2 (0.16 + n^2)^3)         for m <= 0.4
//             1.77 Q m^2 n^2 / (H^2 (m^2 + n^2)^3)      for m >  0.4
//   line Q:   0.203 Q n / (H (0.16 + n^2)^2)            for m <= 0.4
//             kLine Q m^2 n / (H (m^2 + n^2)^2)         for m >  0.4
//   strip q:  kStrip q (b - sin b cos(a1 + a2)),  a1 = atan((X + W/2)/z),
//             a2 = atan((X - W/2)/z), b = a1 - a2
// The pressure sampling uses kLine = 4/3.1416 and kStrip = 2/3.1416; the
// per-layer resultants of the report use the rounded 1.273 and 0.6366.
#include <vector>

#include "engine/input/SoilBlock.h"

namespace dorvik {

struct SurchargeConstants {
  double lineFar;  // kLine
  double strip;    // kStrip
};

inline constexpr SurchargeConstants kSamplingConstants{4.0 / 3.1416, 2.0 / 3.1416};
inline constexpr SurchargeConstants kResultantConstants{1.273, 0.6366};

double pointLoadPressure(double load, double distance, double freeHeight, double depth);
double lineLoadPressure(double load, double distance, double freeHeight, double depth,
                        const SurchargeConstants& constants);
double stripLoadPressure(double load, double distance, double width, double depth, const SurchargeConstants& constants);

// Lateral pressure at `depth` from every row of the surcharge table (any type
// other than 2 and 3 is a point load). Each row contributes its pressure at
// the deepest of the 200 samples k * wallLength/200 that lies strictly above
// `depth`, so the result is a step function of depth and 0 down to the first
// sample. `freeHeight` normalises the geometry; below 1.0E-6 the wall's
// `fallbackHeight` is used instead. Point and line loads with neither height
// positive stop the block (ErrorStop naming the free height).
double surchargePressure(const std::vector<Surcharge>& rows, double freeHeight, double fallbackHeight,
                         double wallLength, double depth);

}  // namespace dorvik
