#include "engine/pressure/Trapezoid.h"

#include "engine/run/ErrorStop.h"

namespace dorvik {

double TrapezoidShape::pressureAt(double z) const {
  if (z < a) return peak * z / a;
  if (z <= c || b <= 0.0) return peak;
  return peak - (z - c) * peak / b;
}

TrapezoidShape anchoredWallTrapezoid(double H, double activeForce, int supportCount, double h1, double hn) {
  if (H < 1.0E-6)
    throw ErrorStop(
        "ERROR STOP -- FREE HEIGHT OF WALL IS ZERO: THE TRAPEZOIDAL DISTRIBUTION NEEDS A "
        "POSITIVE FREE HEIGHT");
  // One support at or below the excavation level supports nothing above it.
  // With several rows only the first and last depths are known, so rows in
  // between may lie above it: their shape is formed as given.
  if (supportCount < 1 || (supportCount == 1 && h1 >= H))
    throw ErrorStop(
        "ERROR STOP -- THE TRAPEZOIDAL DISTRIBUTION NEEDS A TIEBACK OR SUPPORT ABOVE THE "
        "EXCAVATION LEVEL; ADD ONE OR USE THE TRIANGULAR DISTRIBUTION");
  TrapezoidShape shape;
  shape.a = 2.0 * h1 / 3.0;
  shape.b = 2.0 * (H - h1) / 3.0;
  double middle = H / 3.0;
  if (supportCount > 1) {
    shape.b = 2.0 * (H - hn) / 3.0;
    middle = H - shape.a - shape.b;
  }
  shape.c = shape.a + middle;
  if (supportCount == 1) {
    shape.peak = 1.3 * activeForce * 3.0 / (2.0 * H);
  } else {
    const double base = H - (shape.a + shape.b) / 3.0;
    if (!(base > 0.0))
      throw ErrorStop("ERROR STOP -- THE TRAPEZOIDAL DISTRIBUTION CANNOT BE FORMED FROM THE SUPPORT DEPTHS");
    shape.peak = 1.3 * activeForce / base;
  }
  return shape;
}

}  // namespace dorvik
