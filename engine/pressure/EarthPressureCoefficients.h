#pragma once
// Rankine earth-pressure coefficients. Angles in degrees, converted to
// radians by dividing by 57.2958.
//   level backfill:   KA = tan^2(45 - phi/2), TA = tan(45 - phi/2)
//   sloping backfill (0 < |beta| < phi):
//     KA = cos b (cos b - sqrt(cos^2 b - cos^2 phi)) / (cos b + sqrt(cos^2 b - cos^2 phi)),
//     TA = sqrt KA
//   passive:          KP = tan^2(45 + phi/2) (the slope does not enter it)
// A slope not flatter than the friction angle keeps the level-ground value
// and is flagged so that the caller can warn.
namespace dorvik {

constexpr double kDegreesPerRadian = 57.2958;

struct ActiveCoefficient {
  double ka = 0;  // KA
  double ta = 0;  // TA, the factor applied to cohesion
  bool slopeTooSteep = false;
};

ActiveCoefficient activeCoefficient(double frictionAngle, double backfillSlope);
double passiveCoefficient(double frictionAngle);

}  // namespace dorvik
