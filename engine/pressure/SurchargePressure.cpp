/*
 * Gives the lateral wall pressure from point, line and strip surcharges, in terms of m =
 * distance/height and n = depth/height. surchargePressure sums a table of them at one depth. It
 * does not evaluate at the requested depth but at the deepest of 200 evenly spaced depths along
 * the wall lying strictly above it.
 */
#include "engine/pressure/SurchargePressure.h"

#include <cmath>

#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

constexpr int kSampleCount = 200;
constexpr double kSmallestHeight = 1.0E-6;

// The deepest sample k (1..200) with k * step < depth, 0 when there is none.
int deepestSampleAbove(double depth, double step) {
  // A nonpositive step, or a depth not beyond the first sample, gives 0, and that depth gets no
  // surcharge.
  if (!(step > 0.0) || !(depth > step)) return 0;
  const double estimate = depth / step;
  // With step 2, depth 7 estimates 3.5, starts at 3 and stays (6 < 7, 8 is not); depth 6 ends at 2
  // because the test is strict. The loops undo rounding in the estimate.
  int k = estimate >= kSampleCount + 1 ? kSampleCount : static_cast<int>(std::ceil(estimate)) - 1;
  if (k > kSampleCount) k = kSampleCount;
  if (k < 0) k = 0;
  while (k < kSampleCount && (k + 1) * step < depth) ++k;
  while (k > 0 && !(k * step < depth)) --k;
  return k;
}

}  // namespace

double pointLoadPressure(double load, double distance, double freeHeight, double depth) {
  const double m = distance / freeHeight;
  const double n = depth / freeHeight;
  const double h2 = freeHeight * freeHeight;
  // Loads within 0.4 of the free height use a separate expression that no longer depends on m.
  if (m <= 0.4) return 0.28 * load * n * n / (h2 * std::pow(0.16 + n * n, 3));
  return 1.77 * load * m * m * n * n / (h2 * std::pow(m * m + n * n, 3));
}

double lineLoadPressure(double load, double distance, double freeHeight, double depth,
                        const SurchargeConstants& constants) {
  const double m = distance / freeHeight;
  const double n = depth / freeHeight;
  if (m <= 0.4) return 0.203 * load * n / (freeHeight * std::pow(0.16 + n * n, 2));
  return constants.lineFar * load * m * m * n / (freeHeight * std::pow(m * m + n * n, 2));
}

double stripLoadPressure(double load, double distance, double width, double depth,
                         const SurchargeConstants& constants) {
  // a1 and a2 are the angles from the depth to the far and near strip edges, and b is the angle
  // the strip subtends; distance is measured to the middle.
  const double a1 = std::atan((distance + width / 2.0) / depth);
  const double a2 = std::atan((distance - width / 2.0) / depth);
  const double b = a1 - a2;
  return constants.strip * load * (b - std::sin(b) * std::cos(a1 + a2));
}

double surchargePressure(const std::vector<Surcharge>& rows, double freeHeight, double fallbackHeight,
                         double wallLength, double depth) {
  if (rows.empty()) return 0.0;
  // A free height below 1.0E-6 falls back to the second height.
  const double height = freeHeight < kSmallestHeight ? fallbackHeight : freeHeight;
  const double step = wallLength / kSampleCount;
  const int k = deepestSampleAbove(depth, step);
  double pressure = 0.0;
  for (const Surcharge& row : rows) {
    // Only point and line rows need a height, and the check runs before the k test, so a zero
    // height fails at every depth.
    if (row.type != 3 && height < kSmallestHeight)
      throw ErrorStop(
          "ERROR STOP -- FREE HEIGHT OF WALL IS ZERO: POINT AND LINE SURCHARGES NEED A POSITIVE "
          "FREE HEIGHT");
    if (k == 0) continue;
    const double z = k * step;
    // Any type other than 2 or 3 is taken as a point load.
    if (row.type == 2)
      pressure += lineLoadPressure(row.magnitude, row.distance, height, z, kSamplingConstants);
    else if (row.type == 3)
      pressure += stripLoadPressure(row.magnitude, row.distance, row.width, z, kSamplingConstants);
    else
      pressure += pointLoadPressure(row.magnitude, row.distance, height, z);
  }
  return pressure;
}

}  // namespace dorvik
