// Samples the active pressure along the wall: soil, surcharge and water on
// both sides, one point per inch (English) or per 5 cm (SI), and for
// anchored walls redistributes the points above the excavation level into
// the apparent-pressure trapezoid.
#include <cmath>

#include "engine/pressure/EarthPressureWork.h"
#include "engine/pressure/SurchargePressure.h"
#include "engine/pressure/Trapezoid.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

constexpr double kMaxPressureSamples = 2000;  // the engine's earth-pressure table
constexpr double kMaxSampledRows = 100000;    // rows below the tip included

// Points per length unit: one per inch in English units, twenty per metre in
// SI; generic units take one per length unit for the count and the rows alike.
double pointsPerLength(int unitSystem) { return unitSystem == 2 ? 20.0 : 1.0; }

double slices(double length, double density) {
  const double value = length * density;
  if (!(std::fabs(value) <= kMaxSampledRows)) throw storageExceeded();
  return std::round(value);  // nearest, halves away from zero
}

}  // namespace

EarthPressureResult samplePressure(PressureWork& work) {
  const EarthPressureInput& input = work.input;
  const double density = pointsPerLength(input.unitSystem);
  const int nl = work.NL(), lp = work.LP();

  // The count covers the wall down to its tip; the rows follow the layers.
  double count = 1.0, rows = 1.0;
  for (int L = 1; L <= nl; ++L) {
    const PressureLayer& layer = work.layer(L);
    count += slices(L == nl ? input.wallLength - layer.top : layer.thickness, density);
    rows += slices(layer.thickness, density);
    if (rows > kMaxSampledRows) throw storageExceeded();
  }
  if (count > kMaxPressureSamples) throw storageExceeded();
  if (rows < count)
    throw ErrorStop(
        "ERROR STOP -- THE SOIL LAYERS END ABOVE THE TIP OF THE WALL: EXTEND THE LAST LAYER TO "
        "THE WALL TIP OR BELOW");

  EarthPressureResult result;
  result.pointCount = static_cast<int>(count);
  result.backfillStressAtExcavation = work.SIGV[lp - 1];
  std::vector<PressureSample>& points = result.points;
  points.reserve(static_cast<std::size_t>(rows));

  PressureSample surface;
  surface.net = work.KA[0] * work.QS * work.layer(1).modifier;
  surface.surcharge = work.QS > 0.0 ? surface.net : 0.0;
  points.push_back(surface);

  double uw = 0.0, pprev = 0.0;
  std::size_t lastAbove = 1;  // NA, as a point count
  work.FSUM = 0.0;
  for (int L = 1; L <= nl; ++L) {
    const PressureLayer& layer = work.layer(L);
    const bool buoyant = work.drainedBelowWaterTable(L);
    const double g = buoyant ? layer.unitWeight - work.GAMW : layer.unitWeight;
    const double gw = buoyant ? work.GAMW : 0.0;
    const double ka = work.KA[L - 1], ta = work.TA[L - 1], pmod = layer.modifier, c = layer.cohesion;
    const bool above = L < lp;
    double p0, s, pq = 0.0;
    if (above) {
      p0 = (layer.top - work.DWB) * gw + work.SIGV[L - 1] * ka * pmod - 2.0 * c * ta * pmod;
      s = gw + g * ka * pmod;
      if (work.QS >= 1.0E-6) pq = (layer.top - work.DWB) * gw + work.QS * ka * pmod - 2.0 * c * ta * pmod;
    } else {
      p0 = work.SIGV[lp - 1] * ka * pmod - 2.0 * c * ta * pmod;
      s = 0.0;
      if (work.QS >= 1.0E-6) pq = work.QS * ka * pmod - 2.0 * c * ta * pmod;
    }
    const int ns = static_cast<int>(slices(layer.thickness, density));
    for (int k = 1; k <= ns; ++k) {
      const double j = static_cast<double>(points.size() + 1);
      const double zl = k * layer.thickness / ns;
      PressureSample point;
      point.depth = layer.top + zl;
      const double z = point.depth;
      point.net = point.soil = p0 + s * zl;
      point.surcharge = surchargePressure(input.soil.surcharges, work.H, input.freeHeight, input.wallLength, z);
      point.net += point.surcharge;
      if (work.DWE < z && z < work.H)
        uw = (z - work.DWE) * work.GAMW;
      else if (z > work.H)
        uw = 0.0;
      if (work.belowWaterTable[L - 1]) {
        point.net -= uw;
        point.soil -= uw;
      }
      // No zero or tensile pressure: a tiny value growing with the point number.
      if (point.net < 1.0E-5) point.net = j * 1.0E-12;
      if (point.soil < 1.0E-5) point.soil = j * 1.0E-12;
      double force = (pprev + point.net) / 2.0;
      if (input.unitSystem == 2) force /= 20.0;
      pprev = point.net;
      if (above) work.FSUM += force;
      point.surcharge += pq;
      point.soil -= pq;
      points.push_back(point);
      if (above) lastAbove = points.size();
    }
  }

  if (input.earthPressureMode == 3) {
    const TrapezoidShape shape = anchoredWallTrapezoid(work.H, work.FSUM, input.supportRowCount, input.tiebackTopDepth,
                                                       input.tiebackBottomDepth);
    for (std::size_t j = 1; j < lastAbove; ++j) points[j].net = shape.pressureAt(points[j].depth);
  }
  for (const PressureSample& point : points) {
    finiteValue(point.net, "NET PRESSURE");
    finiteValue(point.soil, "SOIL PRESSURE");
    finiteValue(point.surcharge, "SURCHARGE PRESSURE");
  }
  return result;
}

}  // namespace dorvik
