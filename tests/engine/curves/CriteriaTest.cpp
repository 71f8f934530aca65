// The seven criteria against their published forms, with numbers worked out
// independently of the code (English units: in, lb).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "CurveTestSupport.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

using test::generate;
using test::soilBlock;
using test::uniformLayer;

constexpr double kGamma = 0.0637;  // 110 lb/ft^3 in lb/in^3

// One layer from 120 in (the excavation level) to 600 in: curves at
// x = 0.1, 120, 240, 360 and 479.9.
test::Generated oneLayer(int type, std::array<double, 6> values, const std::string& name, double stress = 0,
                         double activeWidth = 96) {
  SoilBlock soil = soilBlock({uniformLayer(type, 600, values)});
  soil.activeWidth = activeWidth;
  CurveInput input = test::curveInput("");
  input.backfillStressAtExcavation = stress;
  return generate(soil, input, name);
}

TEST(SoftClayCurve, FollowsTheCubeRootLawUpToEightY50) {
  // c = 5 psi, e50 = 0.01, B = 24: y50 = 2.5 e50 B = 0.6.
  // x = 120: Np = 3 + 0.0637 x 120/5 + 0.5 x 120/24 = 7.0288, pu = Np c B = 843.456.
  // Backfill side x0 = 240: Np = 11.06 > 9, pu = 9 c B = 1080.
  // Shift s = B SIGV - 2 c B = 24 x 15 - 240 = 120.
  const auto g = oneLayer(1, {kGamma, 5, 0, 0.01, 0, 0}, "softclay", 15);
  ASSERT_EQ(g.result.curves.size(), 5u);
  const GeneratedCurve& curve = g.result.curves[1];
  EXPECT_DOUBLE_EQ(curve.depth, 240);
  const double y50 = 0.6;
  const double pu[2] = {843.456, 1080};
  const double shift[2] = {-120, 120};
  for (int side = 0; side < 2; ++side) {
    const auto& points = side == 0 ? curve.excavationSide : curve.backfillSide;
    EXPECT_DOUBLE_EQ(points[0].y, 0);
    EXPECT_NEAR(points[0].p, shift[side], 1e-9);
    for (int i = 1; i < 17; ++i) {
      const double y = points[i].y;
      const double expected = y <= 8 * y50 ? 0.5 * pu[side] * std::cbrt(y / y50) : pu[side];
      EXPECT_NEAR(points[i].p - shift[side], expected, 1e-9 * pu[side]) << "side " << side << " point " << i;
    }
    EXPECT_NEAR(points[13].y, 3 * y50, 1e-12);
    EXPECT_NEAR((points[13].p - shift[side]) / pu[side], 0.7211, 5e-5);
    EXPECT_NEAR(points[14].y, 8 * y50, 1e-12);
    EXPECT_NEAR(points[14].p - shift[side], pu[side], 1e-9);
    EXPECT_NEAR(points[16].y, 20 * y50, 1e-12);
  }
}

TEST(SoftClayCurve, WithoutCohesionIsTheActiveShiftAlone) {
  // c = 0: pu = 0, s = B SIGV = 24 x 15 = 360.
  const auto g = oneLayer(1, {kGamma, 0, 0, 0.01, 0, 0}, "softclay0", 15);
  for (const GeneratedCurve& curve : g.result.curves)
    for (int i = 0; i < 17; ++i) {
      EXPECT_DOUBLE_EQ(curve.excavationSide[i].p, -360);
      EXPECT_DOUBLE_EQ(curve.backfillSide[i].p, 360);
    }
}

TEST(ClayCurves, ContinuousWallUsesThePassiveResistanceOfTheClay) {
  // WA = WP: pu = g x0 B + 2 c B; x0 = 120: 0.0637 x 120 x 24 + 240 = 423.456;
  // backfill side x0 = 240: 606.912.
  for (int type : {1, 3}) {
    const auto g = oneLayer(type, {kGamma, 5, 0, 0.01, 0, 0}, "continuous", 0, 24);
    const GeneratedCurve& curve = g.result.curves[1];
    EXPECT_NEAR(curve.excavationSide[16].p, 423.456, 1e-9) << type;
    EXPECT_NEAR(curve.backfillSide[16].p, 606.912, 1e-9) << type;
  }
}

TEST(StiffClayWithoutFreeWater, QuarterPowerCurveReachesPuAtSixteenY50) {
  // c = 10, e50 = 0.005: y50 = 0.3. x = 120: ca = 10,
  // pu = min(3 ca B + g B x + 0.5 ca x, 9 c B) = min(1503.456, 2160).
  const auto g = oneLayer(3, {kGamma, 10, 0, 0.005, 0, 0}, "stiffdry");
  const auto& points = g.result.curves[1].excavationSide;
  const double pu = 1503.456, y50 = 0.3;
  EXPECT_NEAR(points[1].y, 16 * y50 * 1e-5, 1e-15);
  EXPECT_NEAR(points[1].p / pu, 0.0562, 5e-5);
  for (int i = 1; i < 17; ++i) {
    const double y = points[i].y;
    EXPECT_NEAR(points[i].p, y <= 16 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu, 1e-9) << i;
  }
  EXPECT_NEAR(points[14].p, pu, 1e-9);
  EXPECT_NEAR(points[16].p, pu, 1e-9);
}

TEST(StiffClayWithFreeWater, FollowsTheFourBranchesAndTheResidualFactor) {
  // x = 240, B = 24: x/B = 10, As = 0.60. c = ca = 10, e50 = 0.005, y50 = e50 B = 0.12.
  // pct = 2 ca B + g B x + 2.83 ca x = 7638.912, pcd = 11 c B = 2640: pc = 2640.
  const auto g = oneLayer(2, {kGamma, 10, 0, 0.005, 1000, 0}, "stiffwet");
  const auto& points = g.result.curves[2].excavationSide;
  const double as = 0.6f, y50 = 0.12, pc = 2640;
  EXPECT_NEAR(points[2].y, as * y50, 1e-12);
  EXPECT_NEAR(points[2].p, 0.5 * pc * std::sqrt(as), 1e-9);
  EXPECT_NEAR(points[12].y, 6 * as * y50, 1e-12);
  EXPECT_NEAR(points[12].p, 0.5 * pc * std::sqrt(6 * as) - 0.055 * pc * std::pow(5.0, 1.25), 1e-9);
  const double residual = 0.5 * pc * std::sqrt(6 * as) - 0.411 * pc - 0.75 * pc * as;
  EXPECT_NEAR(points[15].y, 18 * as * y50, 1e-12);
  EXPECT_NEAR(points[15].p, residual, 1e-9);
  EXPECT_NEAR(points[16].y, 200 * as * y50, 1e-12);
  EXPECT_NEAR(points[16].p, residual, 1e-9);
  EXPECT_NEAR(1.225 * std::sqrt(0.6) - 0.75 * 0.6 - 0.411, 0.0879, 5e-5);

  // A soft initial modulus governs at small deflections: ks = K x = 240.
  const auto soft = oneLayer(2, {kGamma, 10, 0, 0.005, 1, 0}, "stiffwetks");
  const auto& softPoints = soft.result.curves[2].excavationSide;
  EXPECT_NEAR(softPoints[1].p, 240 * softPoints[1].y, 1e-9);
}

TEST(SoftClayCurve, TinyDeflectionsAreReportedWithTheModulusUsed) {
  // e50 = 1E-14: y50 = 6E-13 and y2 = 0.008 y50 = 4.8E-15 < 1E-14.
  const auto g = oneLayer(1, {kGamma, 5, 0, 1.0e-14, 0, 0}, "tinyy50");
  EXPECT_NE(g.report.find("     **** WARNING ****\n     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
                          "     USED A SOIL MODULUS OF "),
            std::string::npos);
  // x = 0.1: pu = (3 + 0.0637 x 0.1/5 + 0.5 x 0.1/24) x 5 x 24.
  const double pu = (3 + kGamma * 0.1 / 5 + 0.5 * 0.1 / 24) * 120;
  const double y50 = 6.0e-13;
  const double modulus = 0.5 * pu * std::pow(y50 / 1.0e-14, 2.0 / 3.0) / y50;
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.4E", modulus);  // d.ddddE+xx
  const std::string text(expected);
  const std::string mantissa = "0." + text.substr(0, 1) + text.substr(2, 3);
  EXPECT_NE(g.report.find("USED A SOIL MODULUS OF   " + mantissa + "D+"), std::string::npos) << mantissa;
}

TEST(StiffClayWithFreeWater, AverageCohesionRunsOverTheLayersCurves) {
  // Layer 2 (x = 12 to 48) with c from 10 to 20; curves at 12.1, 21, 30, 39, 47.9.
  // At x = 30 the trapezoid average from 12.1 is (c(12.1) + c(30))/2 = 12.51389,
  // pct = 2 ca B + g B x + 2.83 ca x = 1708.96 < pcd = 11 x 15 x 24; As at 30/24.
  SoilLayer wet = uniformLayer(2, 168, {kGamma, 10, 0, 0.005, 1000, 0});
  wet.bottom[kCohesion] = 20;
  const auto g =
      generate(soilBlock({uniformLayer(1, 132, {kGamma, 5, 0, 0.01, 0, 0}), wet}), test::curveInput(""), "wetaverage");
  const auto& points = g.result.curves[7].excavationSide;
  const double ca = (10 + 0.1 / 36 * 10 + 15) / 2;
  const double pc = 2 * ca * 24 + kGamma * 24 * 30 + 2.83 * ca * 30;
  const double as = 0.46f + 0.25 * (static_cast<double>(0.55f) - 0.46f);
  EXPECT_NEAR(points[2].y, as * 0.12, 1e-12);
  EXPECT_NEAR(points[2].p, 0.5 * pc * std::sqrt(as), 1e-9);
}

TEST(SandCurve, WedgeFlowAndFourSegmentsMatchHandNumbers) {
  // phi = 35 deg, g = 0.0637, B = 24, k = 200: at x = 240 (x/B = 10: A = 0.88, B = 0.50)
  // pst = 12153.586, psd = 19738.522, pu = 10695.156, pm = 6076.793, n = 1.64474,
  // yk = 0.021257, ym = 0.4, yu = 0.9; shift = SIGV Ka B = 10 x 0.270992 x 24.
  const auto g = oneLayer(4, {kGamma, 0, 35, 0, 200, 0}, "sand", 10);
  const GeneratedCurve& curve = g.result.curves[2];
  const double shift = 65.037969437;
  const double excavation[17] = {0,           1341.319534,  2044.365223,  2615.905004,  3115.90867,  3568.666851,
                                 3987.018068, 4378.76715,   4749.096066,  5101.66207,   5439.165103, 5763.668498,
                                 6076.792945, 10695.155525, 10695.155525, 10695.155525, 10695.155525};
  const double backfill[17] = {0,
                               2400.0,
                               4441.550904,
                               5683.267894,
                               6769.566813,
                               7753.221048,
                               8662.123335,
                               9513.230305,
                               10317.800208,
                               11083.778732,
                               11817.031717,
                               12522.041923,
                               13202.330431,
                               23236.101432,
                               23236.101432,
                               23236.101432,
                               23236.101432};
  for (int i = 0; i < 17; ++i) {
    EXPECT_NEAR(curve.excavationSide[i].p + shift, excavation[i], 2e-6) << i;
    EXPECT_NEAR(curve.backfillSide[i].p - shift, backfill[i], 2e-6) << i;
  }
  EXPECT_NEAR(curve.excavationSide[12].y, 0.4, 1e-12);
  EXPECT_NEAR(curve.excavationSide[13].y, 0.9, 1e-12);
  EXPECT_NEAR(curve.excavationSide[16].y, 0.9 + 72, 1e-12);
  EXPECT_NE(g.report.find("     240.00      24.00  35.00 0.64E-01   0.88 0.50 0.12E+05 0.20E+05"), std::string::npos);
}

TEST(SandCurve, ContinuousWallUsesTheCoulombPassiveCoefficient) {
  // phi = 30 deg, wall friction 15 deg: Kc = 4.977; ps = B Kc g x0, pu = A ps.
  const auto g = oneLayer(4, {kGamma, 0, 30, 0, 200, 0}, "sandwall", 0, 24);
  const double phi = 30 * 3.1416 / 180, d = phi / 2;
  const double kc = std::pow(std::cos(phi), 2) /
                    (std::cos(d) * std::pow(1 - std::sqrt(std::sin(phi + d) * std::sin(phi) / std::cos(d)), 2));
  EXPECT_NEAR(kc, 4.98, 5e-3);
  const GeneratedCurve& curve = g.result.curves[2];
  EXPECT_NEAR(curve.excavationSide[16].p, static_cast<double>(0.88f) * 24 * kc * kGamma * 240, 1e-6);
  EXPECT_NEAR(curve.backfillSide[16].p, static_cast<double>(0.88f) * 24 * kc * kGamma * 360, 1e-6);
}

TEST(SandCurve, WithoutFrictionIsTheActiveShiftAlone) {
  // Soldier piles (WA 96) and a continuous wall (WA 24, where phi = 0 gives
  // a Coulomb coefficient of 1, not a resistance).
  const double ka = std::pow(std::tan(3.1416 / 4), 2);
  for (const double activeWidth : {96.0, 24.0}) {
    const auto g = oneLayer(4, {kGamma, 0, 0, 0, 200, 0}, "sandphi0", 10, activeWidth);
    ASSERT_EQ(g.result.curves.size(), 5u);
    for (const GeneratedCurve& curve : g.result.curves)
      for (int i = 0; i < 17; ++i) {
        EXPECT_NEAR(curve.excavationSide[i].p, -10 * ka * 24, 1e-9) << "WA " << activeWidth << " point " << i;
        EXPECT_NEAR(curve.backfillSide[i].p, 10 * ka * 24, 1e-9) << "WA " << activeWidth << " point " << i;
      }
  }
}

TEST(SiltCurve, InitialLineMeetingTheStraightSegmentGivesCaseTwo) {
  // phi = 30, c = 10, k = 40 at x = 120 (A = 0.88): ps = 2242.797, puc = 1503.456,
  // pu = 1973.661, pm = 4867.651, kx = 4800, yi = 0.678396 between ym = 0.4 and yu = 0.9.
  const auto g = oneLayer(5, {kGamma, 10, 30, 0.01, 40, 0}, "silt");
  const auto& points = g.result.curves[1].excavationSide;
  for (int i = 0; i <= 12; ++i) EXPECT_NEAR(points[i].p, 4800 * points[i].y, 1e-9) << i;
  for (int i = 13; i < 17; ++i) EXPECT_NEAR(points[i].p, 1973.661341, 1e-5) << i;
  EXPECT_EQ(g.report.find("Pu\xED"), g.report.find("Puc") + 10);
}

TEST(SiltCurve, WithoutCohesionHasNoCohesivePart) {
  const auto g = oneLayer(5, {kGamma, 0, 30, 0.01, 40, 0}, "silt0");
  for (const GeneratedCurve& curve : g.result.curves)
    for (int i = 0; i < 17; ++i) EXPECT_TRUE(std::isfinite(curve.excavationSide[i].p));
  EXPECT_NE(g.report.find(" 0.000E+00"), std::string::npos);
}

TEST(StrongRockCurve, RisesInTwoLinesThenDropsToTheResidual) {
  // qu = 2000: s = 1000, B = 24: y1 = 0.0096, p1 = 19200, pu = 24000, y2 = 0.0576.
  const auto g = oneLayer(6, {kGamma, 2000, 0, 0, 0, 0}, "strongrock");
  const GeneratedCurve& curve = g.result.curves[1];
  const auto& points = curve.excavationSide;
  EXPECT_NEAR(points[1].y, 0.00384, 1e-12);
  EXPECT_NEAR(points[2].p, 2.0e6 * 0.00768, 1e-6);
  EXPECT_NEAR(points[3].p, (0.01152 - 0.0096) * 1.0e5 + 19200, 1e-6);
  EXPECT_NEAR(points[14].p, (14 * 0.00384 - 0.0096) * 1.0e5 + 19200, 1e-6);
  EXPECT_NEAR(points[16].y, 0.06144, 1e-12);
  EXPECT_NEAR(points[16].p, 0.5 * kGamma * 24 * 120, 1e-9);
  EXPECT_NEAR(curve.backfillSide[16].p, 0.5 * kGamma * 24 * 240, 1e-9);
  EXPECT_NE(g.report.find("DEPTH-BACKFILL SIDE  "), std::string::npos);
  EXPECT_EQ(g.report.find("AT THE EXCAVATION SIDE"), std::string::npos);
}

TEST(WeakRockCurve, StrengthReductionAndBothDepthBranches) {
  // qu = 1000, RQD 75: alpha_r = 0.5; krm = 0.0005: yrm = 0.012; Em = 50000.
  // x = 120 (xr > 3B): pur = 5.2 x 0.5 x 1000 x 24 = 62400, Kir = 500 Em.
  // x = 0.1 (xr < 3B): pur = 12000 (1 + 1.4 x 0.1/24), Kir = (100 + 400 x 0.1/72) Em.
  const auto g = oneLayer(7, {kGamma, 1000, 0, 0.0005, 50000, 75}, "weakrock");
  const auto& deep = g.result.curves[1].excavationSide;
  EXPECT_NEAR(deep[0].y, 0.012 * 0.0005, 1e-15);
  EXPECT_NEAR(deep[0].p, 500 * 50000 * 0.012 * 0.0005, 1e-6);
  EXPECT_NEAR(deep[13].p, 31200, 1e-6);
  EXPECT_NEAR(deep[16].p, 31200 * std::pow(12.0, 0.25), 1e-6);
  const auto& shallow = g.result.curves[0].excavationSide;
  const double pur = 12000 * (1 + 1.4 * (0.1 + 1e-8) / 24);
  EXPECT_NEAR(shallow[16].p, std::min(pur / 2 * std::pow(12.0, 0.25), pur), 1e-6);
  EXPECT_NEAR(shallow[0].p, (100 + 400 * (0.1 + 1e-8) / 72) * 50000 * 0.012 * 0.0005, 1e-6);
}

TEST(LayeredProfile, DeeperLayerUsesTheEquivalentDepth) {
  // Soft clay c = 5 from x = 0 to 120 over soft clay c = 10 from 120 to 480.
  // Layer 1 resistance F = sum pu (x - x_prev) over its curves = 79314.72;
  // layer 2: xr = 220.56, Fr > F: XR from (0.25 c + 0.5 g B) z^2 + 3 c B z = F: 80.66098.
  // First curve of layer 2 (x = 120.1): xe = 80.76098, pu = 1247.27227;
  // x = 210: xe = 170.66098, pu = 1834.21139;
  // backfill side xe = 200.76098, pu = 2030.72827.
  SoilBlock soil =
      soilBlock({uniformLayer(1, 240, {kGamma, 5, 0, 0.01, 0, 0}), uniformLayer(1, 600, {kGamma, 10, 0, 0.01, 0, 0})});
  const auto g = generate(soil, test::curveInput(""), "layered");
  ASSERT_EQ(g.result.curves.size(), 10u);
  EXPECT_NEAR(g.result.curves[5].excavationSide[16].p, 1247.272273610, 1e-6);
  EXPECT_NEAR(g.result.curves[5].backfillSide[16].p, 2030.728273610, 1e-6);
  EXPECT_NEAR(g.result.curves[6].excavationSide[16].p, 1834.2113936, 1e-6);  // x = 210
}

struct StopCase {
  const char* name;
  SoilLayer layer;
  double pyWidth;
  const char* message;  // part of the report message
  const char* console;  // part of the console text, or empty
};

TEST(CurveStops, BadSoilDataEndsTheRunWithAClearMessage) {
  const StopCase cases[] = {
      {"silt without friction", uniformLayer(5, 600, {kGamma, 10, 0, 0.01, 40, 0}), 24,
       "THE FRICTION ANGLE OF THE SILT IS ZERO IN LAYER 1", "WARNING-------The Angle of the slope can not"},
      {"weak rock without strength", uniformLayer(7, 600, {kGamma, 0, 0, 0.0005, 50000, 75}), 24,
       "THE COMPRESSIVE STRENGTH OF THE WEAK ROCK IS ZERO IN LAYER 1",
       "THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT"},
      {"strong rock without strength", uniformLayer(6, 600, {kGamma, 0, 0, 0, 0, 0}), 24,
       "THE COMPRESSIVE STRENGTH OF THE ROCK IS ZERO OR NEGATIVE IN LAYER 1", ""},
      {"weak rock without krm", uniformLayer(7, 600, {kGamma, 1000, 0, 0, 50000, 75}), 24,
       "KRM OF THE WEAK ROCK IS ZERO OR NEGATIVE", ""},
      {"stiff clay with free water without E50", uniformLayer(2, 600, {kGamma, 10, 0, 0, 1000, 0}), 24,
       "E50 OF THE STIFF CLAY IS ZERO OR NEGATIVE IN LAYER 1", ""},
      {"stiff clay without free water without E50", uniformLayer(3, 600, {kGamma, 10, 0, 0, 1000, 0}), 24,
       "E50 OF THE STIFF CLAY IS ZERO OR NEGATIVE IN LAYER 1", ""},
      {"soft clay without E50", uniformLayer(1, 600, {kGamma, 10, 0, 0, 0, 0}), 24,
       "E50 OF THE SOFT CLAY IS ZERO OR NEGATIVE", ""},
      {"no width for soil resistance", uniformLayer(1, 600, {kGamma, 10, 0, 0.01, 0, 0}), 0,
       "THE WIDTH FOR SOIL RESISTANCE, WP, MUST BE POSITIVE", ""},
      {"resistance beyond the file's number range", uniformLayer(1, 600, {kGamma, 1e150, 0, 0.01, 0, 0}), 24,
       "A P-Y CURVE VALUE IS TOO LARGE FOR THE CURVE FILE IN LAYER 1", ""},
      {"resistance beyond double range", uniformLayer(1, 600, {kGamma, 1e307, 0, 0.01, 0, 0}), 24,
       "CANNOT BE COMPUTED FROM ITS SOIL DATA", ""},
  };
  for (const StopCase& c : cases) {
    SoilBlock soil = soilBlock({c.layer});
    soil.pyWidth = c.pyWidth;
    try {
      generate(soil, test::curveInput(""), "stop");
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const ErrorStop& stop) {
      const std::string message = stop.what();
      EXPECT_EQ(message.rfind("ERROR STOP -- ", 0), 0u) << c.name;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
  }
  // The console warnings come before the stop.
  for (const StopCase& c : cases) {
    if (std::string(c.console).empty()) continue;
    std::ostringstream report, console;
    CurveInput input = test::curveInput(test::freshDirectory("stopconsole"));
    EXPECT_THROW(generatePyCurves(soilBlock({c.layer}), input, report, console), ErrorStop);
    EXPECT_NE(console.str().find(c.console), std::string::npos) << c.name;
  }
}

TEST(CurveStops, NegativeFreeHeightStopsBeforeAnyCurve) {
  SoilBlock soil = soilBlock({uniformLayer(1, 600, {kGamma, 5, 0, 0.01, 0, 0})});
  soil.freeHeight = -1;
  std::ostringstream report, console;
  CurveInput input = test::curveInput(test::freshDirectory("negativeheight"));
  EXPECT_THROW(generatePyCurves(soil, input, report, console), ErrorStop);
  EXPECT_EQ(report.str(), "");
}

TEST(CurveStops, WeakRockWithoutStrengthStopsOnlyAfterTheFirstCurve) {
  std::ostringstream report, console;
  CurveInput input = test::curveInput(test::freshDirectory("weakzero"));
  EXPECT_THROW(
      generatePyCurves(soilBlock({uniformLayer(7, 600, {kGamma, 0, 0, 0.0005, 50000, 75})}), input, report, console),
      ErrorStop);
  // The first curve (zero resistance) is in the report for both sides.
  const std::string text = report.str();
  EXPECT_NE(text.find("AT THE BACKFILL SIDE"), std::string::npos);
  EXPECT_EQ(text.find("AT THE BACKFILL SIDE"), text.rfind("AT THE BACKFILL SIDE"));
}

}  // namespace
}  // namespace dorvik
