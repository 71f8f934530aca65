/*
 * Returns the Rankine active coefficient with its square root, for level or sloping backfill, and
 * the passive coefficient, which ignores the slope.
 */
#include "engine/pressure/EarthPressureCoefficients.h"

#include <cmath>

namespace dorvik {

ActiveCoefficient activeCoefficient(double frictionAngle, double backfillSlope) {
  ActiveCoefficient result;
  result.ta = std::tan((45.0 - frictionAngle / 2.0) / kDegreesPerRadian);
  result.ka = result.ta * result.ta;
  if (backfillSlope == 0.0) return result;
  // Only |beta| and cos beta enter, so a negative slope gives the same result as the positive one.
  if (std::fabs(backfillSlope) < frictionAngle) {
    const double cb = std::cos(backfillSlope / kDegreesPerRadian);
    const double cf = std::cos(frictionAngle / kDegreesPerRadian);
    const double d = cb * cb - cf * cf;
    if (d >= 0.0 && cb > 0.0) {
      result.ka = cb * (cb - std::sqrt(d)) / (cb + std::sqrt(d));
      result.ta = std::sqrt(result.ka);
      return result;
    }
  }
  // Reached when |beta| >= phi or the root is invalid; ka and ta still hold the level-ground
  // values.
  result.slopeTooSteep = true;
  return result;
}

double passiveCoefficient(double frictionAngle) {
  const double t = std::tan((45.0 + frictionAngle / 2.0) / kDegreesPerRadian);
  return t * t;
}

}  // namespace dorvik
