#include "engine/pressure/SurchargePressure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

Surcharge row(int type, double magnitude, double distance, double width = 0.0) {
  return Surcharge{type, magnitude, distance, width};
}

// The empirical forms at hand-computed points (H = 10).
TEST(SurchargeForms, PointLineAndStripAgreeWithTheTabulatedForms) {
  // point, m = 0.2, n = 0.4: 0.28 * 1000 * 0.16 / (100 * 0.32^3)
  EXPECT_NEAR(pointLoadPressure(1000.0, 2.0, 10.0, 4.0), 13.671875, 1e-12);
  // point, m = n = 0.5: 1.77 * 1000 * 0.0625 / (100 * 0.125)
  EXPECT_NEAR(pointLoadPressure(1000.0, 5.0, 10.0, 5.0), 8.85, 1e-12);
  // line, m = 0.2, n = 0.4: 0.203 * 100 * 0.4 / (10 * 0.32^2)
  EXPECT_NEAR(lineLoadPressure(100.0, 2.0, 10.0, 4.0, kSamplingConstants), 7.9296875, 1e-12);
  // line, m = n = 0.5: 4/pi * 100 * 0.125 / (10 * 0.25) = 20/3.1416; the
  // published rounded coefficient 1.28 gives 6.4
  EXPECT_NEAR(lineLoadPressure(100.0, 5.0, 10.0, 5.0, kSamplingConstants), 20.0 / 3.1416, 1e-12);
  EXPECT_NEAR(lineLoadPressure(100.0, 5.0, 10.0, 5.0, kSamplingConstants), 6.4, 0.04);
  EXPECT_NEAR(lineLoadPressure(100.0, 5.0, 10.0, 5.0, kResultantConstants), 6.365, 1e-12);
  // strip of width 2 from the wall face (X = 1) at depth 2: the angles are
  // 45 and 0 degrees, so b - sin b cos(a1 + a2) = pi/4 - 1/2
  EXPECT_NEAR(stripLoadPressure(100.0, 1.0, 2.0, 2.0, kSamplingConstants), 200.0 * (M_PI / 4 - 0.5) / 3.1416, 1e-12);
  EXPECT_NEAR(stripLoadPressure(100.0, 1.0, 2.0, 2.0, kResultantConstants), 63.66 * (M_PI / 4 - 0.5), 1e-12);
}

TEST(SurchargeForms, TheFormChangesAtMEqualToFourTenths) {
  // m = 0.4 still takes the near form, just beyond it the far form.
  EXPECT_NEAR(pointLoadPressure(1.0, 4.0, 10.0, 4.0), 0.28 * 0.16 / (100 * std::pow(0.32, 3)), 1e-15);
  EXPECT_NEAR(pointLoadPressure(1.0, 4.0001, 10.0, 4.0),
              1.77 * 0.40001 * 0.40001 * 0.16 / (100 * std::pow(0.40001 * 0.40001 + 0.16, 3)), 1e-12);
}

// wallLength 200: samples every 1.0. H = 100, X = 20 (m = 0.2), Q = 1000.
TEST(SurchargePressureAtDepth, IsAStepFunctionOfTheDeepestSampleStrictlyAbove) {
  const std::vector<Surcharge> rows{row(1, 1000.0, 20.0)};
  const double atForty = 0.28 * 1000.0 * 0.16 / (10000.0 * std::pow(0.32, 3));  // sample z = 40
  struct Case {
    double depth;
    double expected;
  } cases[] = {
      {0.0, 0.0},
      {0.5, 0.0},
      {1.0, 0.0},  // nothing above the first sample
      {40.5, atForty},
      {41.0, atForty},                                                // a sample depth takes the sample before it
      {1000.0, 0.28 * 1000.0 * 4.0 / (10000.0 * std::pow(4.16, 3))},  // below the last sample
  };
  for (const Case& c : cases)
    EXPECT_NEAR(surchargePressure(rows, 100.0, 0.0, 200.0, c.depth), c.expected, 1e-12) << c.depth;
  const double atThirtyNine = 0.28 * 1000.0 * 0.1521 / (10000.0 * std::pow(0.3121, 3));
  EXPECT_NEAR(surchargePressure(rows, 100.0, 0.0, 200.0, 40.0), atThirtyNine, 1e-12);
}

TEST(SurchargePressureAtDepth, RowsAddAndUnknownTypesArePointLoads) {
  const double point = surchargePressure({row(1, 1000.0, 20.0)}, 100.0, 0.0, 200.0, 50.5);
  const double line = surchargePressure({row(2, 50.0, 60.0)}, 100.0, 0.0, 200.0, 50.5);
  const double strip = surchargePressure({row(3, 2.0, 30.0, 20.0)}, 100.0, 0.0, 200.0, 50.5);
  EXPECT_GT(point, 0.0);
  EXPECT_GT(line, 0.0);
  EXPECT_GT(strip, 0.0);
  EXPECT_DOUBLE_EQ(
      surchargePressure({row(1, 1000.0, 20.0), row(2, 50.0, 60.0), row(3, 2.0, 30.0, 20.0)}, 100.0, 0.0, 200.0, 50.5),
      point + line + strip);
  EXPECT_DOUBLE_EQ(surchargePressure({row(4, 1000.0, 20.0)}, 100.0, 0.0, 200.0, 50.5), point);
  EXPECT_EQ(surchargePressure({}, 100.0, 0.0, 200.0, 50.5), 0.0);
}

TEST(SurchargePressureAtDepth, ZeroFreeHeightFallsBackToTheWallsFreeHeight) {
  const std::vector<Surcharge> rows{row(1, 1000.0, 20.0), row(2, 50.0, 60.0)};
  EXPECT_DOUBLE_EQ(surchargePressure(rows, 0.0, 100.0, 200.0, 50.5), surchargePressure(rows, 100.0, 0.0, 200.0, 50.5));
  // A strip needs no height; point and line loads without any height stop.
  EXPECT_GT(surchargePressure({row(3, 2.0, 30.0, 20.0)}, 0.0, 0.0, 200.0, 50.5), 0.0);
  for (const Surcharge& r : rows) {
    try {
      surchargePressure({r}, 0.0, 0.0, 200.0, 50.5);
      ADD_FAILURE() << "no stop for type " << r.type;
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(std::string(stop.what()).rfind("ERROR STOP -- FREE HEIGHT OF WALL IS ZERO", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace dorvik
