#include "engine/pressure/EarthPressureCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvik {
namespace {

// Rankine values from tables; the degree conversion by 57.2958 moves them by
// less than 1E-5.
TEST(RankineCoefficients, LevelBackfill) {
  struct Case {
    double phi, ka, kp;
  } cases[] = {
      {0.0, 1.0, 1.0},
      {20.0, 0.490291, 2.039607},
      {30.0, 1.0 / 3.0, 3.0},
      {35.0, 0.270990, 3.690172},
      {40.0, 0.217443, 4.598909},
  };
  for (const Case& c : cases) {
    const ActiveCoefficient active = activeCoefficient(c.phi, 0.0);
    EXPECT_NEAR(active.ka, c.ka, 1e-5) << c.phi;
    EXPECT_NEAR(active.ta, std::sqrt(c.ka), 1e-5) << c.phi;
    EXPECT_FALSE(active.slopeTooSteep);
    EXPECT_NEAR(passiveCoefficient(c.phi), c.kp, 1e-4) << c.phi;
  }
}

// Ka = cos b (cos b - sqrt(cos^2 b - cos^2 phi)) / (cos b + sqrt(cos^2 b - cos^2 phi)),
// tabulated: phi 30 with b 10, 20, 25 gives 0.3495, 0.4142, 0.4936; phi 35 with
// b 20 gives 0.3216.
TEST(RankineCoefficients, SlopingBackfillEitherSign) {
  struct Case {
    double phi, beta, ka;
  } cases[] = {
      {30.0, 10.0, 0.3495},  {30.0, -10.0, 0.3495}, {30.0, 20.0, 0.4142},
      {30.0, -20.0, 0.4142}, {30.0, 25.0, 0.4936},  {35.0, 20.0, 0.3216},
  };
  for (const Case& c : cases) {
    const ActiveCoefficient active = activeCoefficient(c.phi, c.beta);
    EXPECT_NEAR(active.ka, c.ka, 1e-4) << c.phi << " " << c.beta;
    EXPECT_DOUBLE_EQ(active.ta, std::sqrt(active.ka));
    EXPECT_FALSE(active.slopeTooSteep);
  }
}

TEST(RankineCoefficients, SlopeNotFlatterThanFrictionKeepsLevelValueAndFlagsIt) {
  for (double beta : {30.0, 35.0, -35.0}) {
    const ActiveCoefficient active = activeCoefficient(30.0, beta);
    EXPECT_TRUE(active.slopeTooSteep) << beta;
    EXPECT_NEAR(active.ka, 1.0 / 3.0, 1e-5);
  }
  EXPECT_TRUE(activeCoefficient(0.0, 5.0).slopeTooSteep);  // clay: phi 0
  EXPECT_NEAR(activeCoefficient(0.0, 5.0).ka, 1.0, 1e-5);
}

}  // namespace
}  // namespace dorvik
