// Pressure points along the wall, checked against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/pressure/Trapezoid.h"
#include "tests/engine/pressure/PressureTestSoil.h"

namespace dorvik {
namespace {

using testing::generate;
using testing::inputFor;
using testing::sand;
using testing::soilBlock;

const PressureSample& at(const EarthPressureResult& r, double depth) {
  for (const PressureSample& p : r.points)
    if (std::fabs(p.depth - depth) < 1e-9) return p;
  static const PressureSample none{-1, -1, -1, -1};
  ADD_FAILURE() << "no point at depth " << depth;
  return none;
}

// Sand 0 to 240 in, 0.07 pci, 30 degrees (KA 1/3), H = 120, backfill water
// table at 60, 1 psi on the surface.
SoilBlock sandWithWaterTable() {
  SoilBlock soil = soilBlock(120.0);
  soil.waterDepthBackfill = 60.0;
  soil.waterDepthExcavation = 200.0;
  soil.topSurcharge = 1.0;
  soil.layers = {sand(240.0, 0.07, 30.0)};
  return soil;
}

TEST(PressureSampling, SoilSurchargeShareAndWaterAgainstHandValues) {
  const SoilBlock soil = sandWithWaterTable();
  const auto out = generate(inputFor(soil, 240.0));
  const EarthPressureResult& r = out.result;
  EXPECT_EQ(r.pointCount, 241);
  ASSERT_EQ(r.points.size(), 241u);
  struct Case {
    double depth, net, soil, surcharge;
  } cases[] = {
      // surface: KA x QS, all of it surcharge
      {0.0, 1.0 / 3, 0.0, 1.0 / 3},
      // above the water table: (1 + 0.07 z)/3, the surcharge share QS KA
      {1.0, 1.07 / 3, 0.07 / 3, 1.0 / 3},
      {60.0, 5.2 / 3, 4.2 / 3, 1.0 / 3},
      // below it: 5.2/3 + (0.036 + 0.034/3)(z - 60)
      {61.0, 5.2 / 3 + 0.036 + 0.034 / 3, 5.2 / 3 + 0.036 + 0.034 / 3 - 1.0 / 3, 1.0 / 3},
      {120.0, 5.2 / 3 + 60 * (0.036 + 0.034 / 3), 5.2 / 3 + 60 * (0.036 + 0.034 / 3) - 1.0 / 3, 1.0 / 3},
      // below the excavation level: SIGV(LP) KA = 7.24/3, constant
      {121.0, 7.24 / 3, 6.24 / 3, 1.0 / 3},
      {240.0, 7.24 / 3, 6.24 / 3, 1.0 / 3},
  };
  for (const Case& c : cases) {
    const PressureSample& p = at(r, c.depth);
    EXPECT_NEAR(p.net, c.net, 1e-5) << c.depth;
    EXPECT_NEAR(p.soil, c.soil, 1e-5) << c.depth;
    EXPECT_NEAR(p.surcharge, c.surcharge, 1e-5) << c.depth;
  }
}

// Water table at the surface on the backfill side and at 60 on the
// excavation side, H = 120: above H the excavation-side water
// (z - 60) x 0.036 is subtracted; at H itself the previous value is kept;
// below H nothing is subtracted.
TEST(PressureSampling, WaterOnBothSides) {
  SoilBlock soil = soilBlock(120.0);
  soil.waterDepthBackfill = 0.0;
  soil.waterDepthExcavation = 60.0;
  soil.layers = {sand(240.0, 0.07, 30.0)};
  const auto r = generate(inputFor(soil, 240.0)).result;
  const double s = 0.036 + 0.034 / 3;  // water plus buoyant soil
  struct Case {
    double depth, net;
  } cases[] = {
      {50.0, 50 * s},
      {100.0, 100 * s - 40 * 0.036},
      {120.0, 120 * s - 59 * 0.036},
      {121.0, (120 * 0.07 - 120 * 0.036) / 3},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(at(r, c.depth).net, c.net, 1e-5) << c.depth;
    EXPECT_NEAR(at(r, c.depth).soil, c.net, 1e-5) << c.depth;
  }
  // The same soil without a backfill water table feels no excavation-side water.
  soil.waterDepthBackfill = 1000.0;
  EXPECT_NEAR(at(generate(inputFor(soil, 240.0)).result, 100.0).net, 7.0 / 3, 1e-5);
}

// A clay with 10 psi cohesion and KA = 1 is in tension down to 285 in.
TEST(PressureSampling, ZeroOrTensilePressureBecomesATinyValueGrowingWithThePoint) {
  SoilBlock soil = soilBlock(100.0);
  soil.layers = {testing::clay(200.0, 0.07, 10.0)};
  const auto r = generate(inputFor(soil, 200.0)).result;
  for (std::size_t j : {2u, 11u, 150u, 201u}) {
    EXPECT_DOUBLE_EQ(r.points[j - 1].net, j * 1.0E-12) << j;
    EXPECT_DOUBLE_EQ(r.points[j - 1].soil, j * 1.0E-12) << j;
  }
  EXPECT_EQ(r.points[0].net, 0.0);  // the surface point keeps KA x QS
}

TEST(PressureSampling, PointsPerLayerRoundHalfAwayFromZero) {
  struct Case {
    int unitSystem;
    double firstBottom, wallLength;
    std::size_t inFirstLayer, count;
  } cases[] = {
      {1, 10.4, 100.0, 10, 101},                             // one point per inch
      {1, 10.5, 100.0, 11, 102}, {2, 3.0, 6.0, 60, 121},     // one per 5 cm
      {2, 3.02, 6.0, 60, 121},   {3, 10.5, 100.0, 11, 102},  // generic units: one per length unit, count alike
  };
  for (const Case& c : cases) {
    SoilBlock soil = soilBlock(c.firstBottom);
    soil.layers = {sand(c.firstBottom, 0.07, 30.0), sand(c.wallLength, 0.07, 30.0)};
    const auto r = generate(inputFor(soil, c.wallLength, c.unitSystem)).result;
    std::size_t inFirst = 0;
    for (const PressureSample& p : r.points)
      if (p.depth > 0.0 && p.depth <= c.firstBottom + 1e-9) ++inFirst;
    EXPECT_EQ(inFirst, c.inFirstLayer) << c.unitSystem << " " << c.firstBottom;
    EXPECT_EQ(static_cast<std::size_t>(r.pointCount), c.count) << c.unitSystem << " " << c.firstBottom;
    EXPECT_EQ(r.points.size(), c.count);
  }
}

// A layer reaching below the tip gives rows beyond the count, which the
// reader does not take.
TEST(PressureSampling, RowsBelowTheTipFollowTheLayers) {
  SoilBlock soil = soilBlock(50.0);
  soil.layers = {sand(300.0, 0.07, 30.0)};
  const auto r = generate(inputFor(soil, 100.0)).result;
  EXPECT_EQ(r.pointCount, 101);
  EXPECT_EQ(r.points.size(), 301u);
}

// SI sand, 18 kN/m3, KA 1/3, H = 3 m, one support at 1 m. FSUM is the
// trapezoid-rule force above H: KA x 18 x 9/2 = 27; peak 1.3 x 27 x 3/(2 x 3)
// = 17.55; rise to a = 2/3, plateau to c = 5/3, fall over b = 4/3.
TEST(AnchoredWallTrapezoid, OneSupportInSiUnits) {
  SoilBlock soil = soilBlock(3.0);
  soil.layers = {sand(6.0, 18.0, 30.0)};
  EarthPressureInput input = inputFor(soil, 6.0, 2, 3);
  input.supportRowCount = 1;
  input.tiebackTopDepth = 1.0;
  const auto trapezoid = generate(input).result;
  const auto triangle = generate(inputFor(soil, 6.0, 2, 2)).result;
  const double p = 17.55;
  struct Case {
    double depth, net;
  } cases[] = {
      {0.35, p * 0.35 / (2.0 / 3)},
      {1.0, p},
      {1.65, p},
      {2.35, p * (1 - (2.35 - 5.0 / 3) / (4.0 / 3))},
      {3.0, p * (1 - (3.0 - 5.0 / 3) / (4.0 / 3))},
      {3.05, 54.0 / 3},
      {6.0, 54.0 / 3},  // below H: SIGV(LP) KA = 3 x 18 / 3, unchanged
  };
  for (const Case& c : cases) EXPECT_NEAR(at(trapezoid, c.depth).net, c.net, 1e-4) << c.depth;
  ASSERT_EQ(trapezoid.points.size(), triangle.points.size());
  for (std::size_t j = 0; j < triangle.points.size(); ++j) {
    EXPECT_EQ(trapezoid.points[j].soil, triangle.points[j].soil);
    EXPECT_EQ(trapezoid.points[j].surcharge, triangle.points[j].surcharge);
    if (j == 0 || triangle.points[j].depth > 3.0 + 1e-9) {
      EXPECT_EQ(trapezoid.points[j].net, triangle.points[j].net);
    }
  }
}

TEST(AnchoredWallTrapezoid, ShapeAreaAndTwoSupports) {
  // One support: the area over H is 1.3 FSUM.
  const TrapezoidShape one = anchoredWallTrapezoid(120.0, 251.0, 1, 30.0, 30.0);
  double area = 0.0;
  const int n = 120000;
  for (int i = 0; i < n; ++i) area += one.pressureAt((i + 0.5) * 120.0 / n) * 120.0 / n;
  EXPECT_NEAR(area, 1.3 * 251.0, 1e-3);
  EXPECT_DOUBLE_EQ(one.peak, 1.3 * 251.0 * 3 / 240.0);
  // Two supports at 30 and 90: a = 20, b = 20, plateau to 100, peak
  // 1.3 FSUM / (H - (a + b)/3).
  const TrapezoidShape two = anchoredWallTrapezoid(120.0, 251.0, 2, 30.0, 90.0);
  EXPECT_DOUBLE_EQ(two.a, 20.0);
  EXPECT_DOUBLE_EQ(two.b, 20.0);
  EXPECT_DOUBLE_EQ(two.c, 100.0);
  EXPECT_NEAR(two.peak, 1.3 * 251.0 / (120.0 - 40.0 / 3), 1e-12);
  EXPECT_NEAR(two.pressureAt(10.0), two.peak / 2, 1e-12);
  EXPECT_NEAR(two.pressureAt(110.0), two.peak / 2, 1e-12);

  // A spring at the tip as the first row and a tieback as the last: the
  // shape follows the two depths (a ramp beyond H) and stays finite.
  const TrapezoidShape odd = anchoredWallTrapezoid(120.0, 251.0, 2, 360.0, 60.0);
  EXPECT_DOUBLE_EQ(odd.a, 240.0);
  EXPECT_NEAR(odd.pressureAt(120.0), odd.peak / 2, 1e-12);
}

}  // namespace
}  // namespace dorvik

namespace dorvik {
namespace {

// FSUM of the sand with water table (English, one slice per inch): the sum of
// (previous + this)/2 over the 120 points above H, the first previous being 0:
// sum of net - net(120)/2 = 62.7 + 190.62 - 2.28667 = 251.0333.
TEST(AnchoredWallTrapezoid, EnglishForceSumTakesTheSlicesAboveTheExcavation) {
  const SoilBlock soil = sandWithWaterTable();
  EarthPressureInput input = inputFor(soil, 240.0, 1, 3);
  input.supportRowCount = 1;
  input.tiebackTopDepth = 30.0;
  const auto r = generate(input).result;
  const double peak = 1.3 * (62.7 + 190.62 - (5.2 / 3 + 60 * (0.036 + 0.034 / 3)) / 2) * 3 / 240;
  EXPECT_NEAR(at(r, 40.0).net, peak, 1e-4);
  EXPECT_NEAR(at(r, 10.0).net, peak / 2, 1e-4);
  EXPECT_NEAR(at(r, 90.0).net, peak / 2, 1e-4);
}

}  // namespace
}  // namespace dorvik
