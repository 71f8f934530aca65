#pragma once
// Soil values at a depth x below the excavation level, read from the
// unit-weight and strength tables of the profile, and the fixed coefficient
// tables of the stiff-clay and sand criteria.
#include <ostream>

#include "engine/curves/SoilProfile.h"

namespace dorvik {

class SoilLookup {
 public:
  // Warnings of lookups beyond the strength table go to `console` (the
  // cohesion and friction lookups, which then end the run) or to `report`
  // (the average cohesion, which extrapolates).
  SoilLookup(const SoilProfile& profile, std::ostream& console, std::ostream& report)
      : profile_(profile), console_(console), report_(report) {}

  // Mean effective unit weight from the excavation level down to x.
  double averageUnitWeight(double x) const;
  double cohesion(double x) const;
  double frictionAngle(double x) const;  // radians
  double e50(double x) const;
  double sixthValue(double x) const;
  // Mean of the cohesion at the top of layer `layer` (0-based) and at x.
  double averageCohesion(double x, int layer) const;

 private:
  enum class Value { kCohesion, kFriction, kE50, kSixth };
  double strengthValue(double x, Value value) const;
  void warnBeyondStrength(double x, const char* curveName, const char* beyondText) const;

  const SoilProfile& profile_;
  std::ostream& console_;
  std::ostream& report_;
};

// As of the stiff clay with free water at x/B (0 to 5, flat beyond).
double stiffClayAs(double xOverB);
// Factors A and B of sand and silt at x/B (0 to 6, flat beyond).
double sandFactorA(double xOverB);
double sandFactorB(double xOverB);

}  // namespace dorvik
