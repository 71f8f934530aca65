// Soil values at a depth and the coefficient tables of the criteria.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/curves/SoilLookup.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// The sixth value is set equal to e50, and the friction angle defaults to 0.
StrengthPoint point(double x, double c, double e50, double phi = 0) {
  StrengthPoint p;
  p.x = x;
  p.cohesion = c;
  p.e50 = e50;
  p.frictionAngle = phi;
  p.sixthValue = e50;
  return p;
}

// Both layers meet at x = 10, so each table holds two points there. The arguments set e50 just
// above and just below that boundary.
SoilProfile twoLayerProfile(double upperBottomE50, double lowerTopE50) {
  SoilProfile profile;
  profile.unitWeights = {{0, 0.04}, {10, 0.04}, {10, 0.02}, {20, 0.02}};
  profile.strengths = {point(0, 4, 0.02, 0.5), point(10, 5, upperBottomE50, 0.6), point(10, 8, lowerTopE50, 0.4),
                       point(20, 12, 0.004, 0.2)};
  return profile;
}

TEST(SoilLookup, AverageUnitWeightIntegratesOverStepsOfTheTable) {
  const SoilProfile profile = twoLayerProfile(0.01, 0.005);
  std::ostringstream console, report;
  const SoilLookup lookup(profile, console, report);
  // The two points at x = 10 span no depth, so they add nothing to the sum.
  EXPECT_DOUBLE_EQ(lookup.averageUnitWeight(20), 0.03);  // (10 x 0.04 + 0 + 10 x 0.02) / 20
  EXPECT_DOUBLE_EQ(lookup.averageUnitWeight(5), 0.04);
  EXPECT_DOUBLE_EQ(lookup.averageUnitWeight(15), (10 * 0.04 + 5 * 0.02) / 15);
  // At depth 0 the result is the first unit weight, not a zero division; a negative depth gives 0.
  EXPECT_DOUBLE_EQ(lookup.averageUnitWeight(0), 0.04);  // first positive value at the surface
  EXPECT_DOUBLE_EQ(lookup.averageUnitWeight(-1), 0.0);
  EXPECT_THROW(lookup.averageUnitWeight(20.5), ErrorStop);
}

TEST(SoilLookup, StrengthAtALayerBoundaryFollowsTheBoundaryRules) {
  std::ostringstream console, report;
  const SoilProfile profile = twoLayerProfile(0.01, 0.005);
  const SoilLookup lookup(profile, console, report);
  // At the boundary, cohesion takes the lower layer's 8. e50 takes (0.01 + 0.005) / 2 and friction
  // takes (0.6 + 0.4) / 2.
  EXPECT_DOUBLE_EQ(lookup.cohesion(10), 8);         // the lower layer's cohesion
  EXPECT_DOUBLE_EQ(lookup.e50(10), 0.0075);         // mean of both sides
  EXPECT_DOUBLE_EQ(lookup.frictionAngle(10), 0.5);  // mean of 0.6 and 0.4
  // 4 + (5 / 10) x (5 - 4) = 4.5.
  EXPECT_DOUBLE_EQ(lookup.cohesion(5), 4.5);        // interpolated inside the layer
  EXPECT_DOUBLE_EQ(lookup.cohesion(20), 12);
  // Past the table's end e50 keeps its last value, while cohesion(30) and frictionAngle(25) stop.
  EXPECT_DOUBLE_EQ(lookup.e50(25), 0.004);  // beyond the table: the last value

  const SoilProfile zeroAbove = twoLayerProfile(0, 0.005);
  const SoilLookup lookupZero(zeroAbove, console, report);
  EXPECT_DOUBLE_EQ(lookupZero.e50(10), 0.005);  // a zero on one side takes the other

  SoilProfile noLowerCohesion = twoLayerProfile(0.01, 0.005);
  noLowerCohesion.strengths[2].cohesion = 0;
  const SoilLookup lookupNoC(noLowerCohesion, console, report);
  // Cohesion falls back to the upper side only when the lower side is zero.
  EXPECT_DOUBLE_EQ(lookupNoC.cohesion(10), 5);  // zero below: the upper layer's value
}

TEST(SoilLookup, StrengthBeyondTheTableStopsWithWarningsOnTheConsole) {
  std::ostringstream console, report;
  const SoilProfile profile = twoLayerProfile(0.01, 0.005);
  const SoilLookup lookup(profile, console, report);
  try {
    lookup.cohesion(30);
    FAIL() << "no stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(std::string(stop.what()).rfind("ERROR STOP -- ", 0), 0u);
  }
  // The one failing call wrote the warning block twice, with 30 shown as 0.3D+02.
  EXPECT_EQ(console.str(),
            "**** WARNING ****\nTHE VALUE OF X =  0.3D+02IS BEYOND THE EXTENT OF\nTHE INPUT STRENGTH CURVE\n"
            "**** WARNING ****\nTHE VALUE OF X =  0.3D+02IS BEYOND THE EXTENT OF\nTHE INPUT STRENGTH CURVE\n");
  EXPECT_THROW(lookup.frictionAngle(25), ErrorStop);
}

TEST(SoilLookup, AverageCohesionIsTheMeanOfTheLayerTopAndTheDepth) {
  std::ostringstream console, report;
  const SoilProfile profile = twoLayerProfile(0.01, 0.005);
  const SoilLookup lookup(profile, console, report);
  // The second argument picks the layer; layer 0 starts at x = 0, where c = 4, and c = 4.5 at
  // depth 5.
  EXPECT_DOUBLE_EQ(lookup.averageCohesion(5, 0), (4 + 4.5) / 2);
  EXPECT_DOUBLE_EQ(lookup.averageCohesion(15, 1), (8 + 10) / 2.0);
  // A depth just below the layer top gives the cohesion at that depth, not a mean with the top
  // value.
  EXPECT_DOUBLE_EQ(lookup.averageCohesion(10.000001, 1), lookup.cohesion(10.000001));
  // Layer 1 rises 0.4 per unit from 8 at x = 10, giving 14 at 25 and a mean of 11.
  EXPECT_DOUBLE_EQ(lookup.averageCohesion(25, 1), (8 + 14) / 2.0);  // continued beyond the bottom
  // The lookup writes the strength curve to the report stream.
  EXPECT_NE(report.str().find("INPUT CURVE FOR STRENGTH"), std::string::npos);
}

TEST(CoefficientTables, InterpolateAndStayFlatBeyondTheirEnd) {
  struct Case {
    double (*table)(double);
    double at;
    double expected;
  };
  const Case cases[] = {
      {stiffClayAs, 0.0, 0.223}, {stiffClayAs, 0.5, 0.3415}, {stiffClayAs, 5.0, 0.60},   {stiffClayAs, 7.0, 0.60},
      {sandFactorA, 3.5, 0.98},  {sandFactorB, 3.5, 0.62},   {sandFactorA, 5.0, 0.88},   {sandFactorB, 5.0, 0.50},
      {sandFactorA, 9.0, 0.88},  {sandFactorB, 9.0, 0.50},   {sandFactorA, 0.25, 2.655}, {sandFactorB, 0.0, 2.14},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.table(c.at), c.expected, 1e-6) << "at " << c.at;
  // Comparing against a widened float proves that the constant is stored in single precision.
  EXPECT_EQ(stiffClayAs(0.0), static_cast<double>(0.223f));  // single-precision constants
}

}  // namespace
}  // namespace dorvik
