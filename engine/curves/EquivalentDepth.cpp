/*
 * Finds the equivalent depth of a layer top by matching the resistance of the layers above against
 * the layer's own ultimate resistance, integrated from the surface down. Clay is solved in closed
 * form. Wet stiff clay, sand and silt are integrated numerically down to their crossover depth xr
 * and extended linearly below it.
 */
#include "engine/curves/EquivalentDepth.h"

#include <cmath>
#include <functional>

#include "engine/curves/SoilLookup.h"

namespace dorvik {
namespace {

// Keeps the depth formulas below finite: a NaN, infinite, zero or negative result from a zero
// divisor becomes 0.
double finiteOrZero(double value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

// Integrates `resistance` from 0 in `steps` steps of crossover/steps, each
// step valued at its bottom depth, until the running
// sum exceeds `target`; the depth is then interpolated inside that step.
// When the sum never reaches the target, `beyond(sum)` gives the depth (the
// crossover depth itself when that formula has no finite answer).
double integrateToTarget(double crossover, int steps, double target, const std::function<double(double)>& resistance,
                         const std::function<double(double)>& beyond) {
  double sum = 0;
  if (crossover > 0) {
    const double step = crossover / steps;
    for (int i = 1; i <= steps; ++i) {
      const double z = i * step;
      const double next = sum + resistance(z) * step;
      // The target falls inside step i, so the depth is interpolated linearly within it. Example:
      // step 1, i = 3, sum 4, next 10, target 7 gives 2 + 1 * 3 / 6 = 2.5.
      if (next > target) return finiteOrZero((i - 1) * step + step * (target - sum) / (next - sum));
      sum = next;
    }
  }
  // Reached when the sum down to xr never exceeds the target, or when xr is 0 and no step is
  // taken. A non-finite or non-positive answer falls back to xr.
  const double depth = beyond(sum);
  return std::isfinite(depth) && depth > 0 ? depth : crossover;
}

struct WedgeFactors {
  double c1, c2, c3;
};

// c1 and c2 are the coefficients of (z/B)^2 and z/B in the wedge term, and c3 is the linear
// coefficient used below xr. xr = (c3 - c2) B / c1 is the depth where c1 (z/B)^2 + c2 z/B equals
// c3 z/B.
WedgeFactors wedgeFactors(double phi, double pi) {
  const double k0 = 0.4;
  const double alpha = phi / 2;
  const double beta = pi / 4 + phi / 2;
  const double ka = std::pow(std::tan(pi / 4 - phi / 2), 2);
  const double kp = std::pow(std::tan(pi / 4 + phi / 2), 2);
  WedgeFactors f;
  f.c1 = std::tan(beta) *
         (k0 * (std::tan(phi) * std::sin(beta) * (1 / std::cos(alpha) + 1) - std::tan(alpha)) + kp * std::tan(alpha));
  f.c2 = kp - ka;
  f.c3 = (std::tan(phi) * k0 + kp) * kp * kp - ka;
  return f;
}

}  // namespace

double wetStiffClayResidualFactor(double as) { return 1.225 * std::sqrt(as) - 0.75 * as - 0.411; }

double clayCrossoverDepth(double cohesion, double unitWeight, double width) {
  // Example: c = 2, B = 12, g = 0.1 gives 6 * 2 * 12 / (1 + 1.2) ≈ 65.45.
  return finiteOrZero(6 * cohesion * width / (0.5 * cohesion + width * unitWeight));
}

double clayEquivalentDepth(double c, double g, double b, double f, double xr) {
  // fr is the closed-form integral from 0 to xr of 3cB + cz/2 + gBz. Past xr the resistance is the
  // constant 9cB, hence the linear extension.
  const double fr = c * xr * xr / 4 + 3 * c * b * xr + b * g * xr * xr / 2;
  if (f > fr) {
    if (!(c * b > 0)) return finiteOrZero(xr);
    return finiteOrZero((f - fr) / (9 * c * b) + xr);
  }
  // When the target lies above xr, this solves a z^2 + 3cB z = f for its positive root. With a = 0
  // the equation becomes linear.
  const double a = 0.25 * c + 0.5 * g * b;
  const double linear = 3 * c * b;
  if (a > 0) {
    const double discriminant = linear * linear + 4 * a * f;
    if (discriminant < 0) return 0;
    return finiteOrZero((-linear + std::sqrt(discriminant)) / (2 * a));
  }
  if (linear > 0) return finiteOrZero(f / linear);
  return 0;
}

double wetStiffClayEquivalentDepth(double c, double ca, double g, double b, double f) {
  const double xr = finiteOrZero((11 * c * b - 2 * ca * b) / (2.83 * ca + b * g));
  const auto factorAt = [b](double z) { return wetStiffClayResidualFactor(stiffClayAs(z / b)); };
  return integrateToTarget(
      xr, 40, f, [&](double z) { return (2.83 * ca * z + 2 * ca * b + b * g * z) * factorAt(z); },
      [&](double sum) { return (f - sum) / (11 * c * b * factorAt(xr)) + xr; });
}

double sandEquivalentDepth(double phi, double g, double b, double f, double x0, double pi) {
  const WedgeFactors w = wedgeFactors(phi, pi);
  const double xr = finiteOrZero((w.c3 - w.c2) * b / w.c1);
  return integrateToTarget(
      xr, 100, f, [&](double z) { return ((z / b) * (z / b) * w.c1 + z * w.c2 / b) * g * b * b * sandFactorA(z / b); },
      [&](double sum) { return (f - sum) / (0.88 * g * b * b * w.c3 * x0 / b) + xr; });
}

double siltEquivalentDepth(double c, double phi, double g, double b, double f, double x0, double pi) {
  const WedgeFactors w = wedgeFactors(phi, pi);
  const double xr = finiteOrZero((w.c3 - w.c2) * b / w.c1);
  return integrateToTarget(
      xr, 50, f,
      [&](double z) {
        return (0.5 * z * c + 3 * c * b + z * g * b) +
               ((z / b) * (z / b) * w.c1 + z * w.c2 / b) * g * b * b * sandFactorA(z / b);
      },
      [&](double sum) { return (f - sum) / (9 * c * b + 0.88 * g * b * b * w.c3 * x0 / b) + xr; });
}

}  // namespace dorvik
