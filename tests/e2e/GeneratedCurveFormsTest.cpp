// Generated p-y curves of small soldier-pile walls (SI, earth-pressure width
// 2.4 m, pile width 0.6 m, so no group reduction and no continuous-wall
// rule) against the published criteria, computed here from their
// formulas: the four-segment sand curve with the wedge and flow
// resistances and the A and B factors, the stiff clay without free water
// and the weak rock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GeneratedOutput.h"

namespace e2e {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kH = 2, kB = 0.6, kWallBottom = 6.4;  // curves reach two increments below the tip

double interpolate(const std::vector<double>& x, const std::vector<double>& v, double at) {
  if (at >= x.back()) return v.back();
  std::size_t i = 1;
  while (x[i] < at) ++i;
  return v[i - 1] + (v[i] - v[i - 1]) * (at - x[i - 1]) / (x[i] - x[i - 1]);
}
const std::vector<double> kDepthOverWidth = {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
double factorA(double r) {
  return interpolate(kDepthOverWidth, {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88}, r);
}
double factorB(double r) {
  return interpolate(kDepthOverWidth, {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50}, r);
}

TinyProject soldierPile(const std::string& layers) {
  TinyProject project;
  project.activeWidth = "2.4";
  project.pyWidth = "0.6";
  project.layers = layers;
  return project;
}

PlotSection runAndRead(const TinyProject& project, const TestFolder& folder) {
  const GeneratedRun run = runProjectText(project.text(), folder);
  EXPECT_EQ(errorLines(run.report), std::vector<std::string>{});
  EXPECT_EQ(firstNonNumber(run.report + run.plot + run.notes), "");
  return readFirstPlotSection(run.plot);
}

// Sand, static loading: a straight initial line k x y, a parabola
// C y^(1/n), a straight segment from (ym, pm) to (yu, pu) and the
// ultimate pu, with pu = A ps and pm = B ps at each side's own depth.
TEST(GeneratedCurveForms, SandFollowsTheFourSegmentCurve) {
  const double gamma = 18, phiDeg = 35, k = 24000;
  TestFolder folder;
  const PlotSection plot =
      runAndRead(soldierPile("1\r\n4 7 \r\n18 0.0  35 0.0  24000 0 \r\n18 0.0  35 0.0  24000 0 "), folder);
  ASSERT_EQ(plot.curves.size(), 5u);

  const double phi = phiDeg * kPi / 180, alpha = phi / 2, beta = kPi / 4 + phi / 2, k0 = 0.4;
  const double ka = std::pow(std::tan(kPi / 4 - phi / 2), 2);
  const double yu = 3 * kB / 80, ym = kB / 60;
  const double shift = gamma * kH * ka * kB;
  for (double x : curveDepths(0, kWallBottom - kH, 0.01)) {
    const PlottedCurve& curve = curveAt(plot, kH + x);
    for (bool excavation : {true, false}) {
      const double z = excavation ? x : kH + x;
      const double wedge = gamma * z *
                           (k0 * z * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(alpha)) +
                            std::tan(beta) / std::tan(beta - phi) * (kB + z * std::tan(beta) * std::tan(alpha)) +
                            k0 * z * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(alpha)) - ka * kB);
      const double flow = ka * kB * gamma * z * (std::pow(std::tan(beta), 8) - 1) +
                          k0 * kB * gamma * z * std::tan(phi) * std::pow(std::tan(beta), 4);
      const double ps = std::min(wedge, flow);
      const double pu = factorA(z / kB) * ps, pm = factorB(z / kB) * ps;
      const double m = (pu - pm) / (yu - ym), n = pm / (ym * m), c = pm / std::pow(ym, 1 / n);
      const double kx = k * z, yk = std::pow(c / kx, n / (n - 1));
      for (int i = 2; i <= 17; ++i) {
        const double y = i <= 13 ? (i - 1) * ym / 12 : yu + (i - 14) * kB;
        double p = y >= yu ? pu : y >= ym ? pm + m * (y - ym) : y <= yk ? kx * y : c * std::pow(y, 1 / n);
        p = std::min(p, kx * y);
        expectPoint(curve, excavation, i, y, excavation ? p - shift : p + shift,
                    "sand curve at x = " + std::to_string(x));
      }
    }
  }
}

// Stiff clay without free water: p = 0.5 pu (y/y50)^(1/4) up to 16 y50,
// pu = min(3 c B + gamma B x + 0.5 c x, 9 c B), y50 = 2.5 e50 B. Sand
// retains the excavation; the clay's cohesion exceeds the shift.
TEST(GeneratedCurveForms, StiffClayWithoutFreeWaterFollowsTheQuarterPowerCurve) {
  const double c = 100, gamma = 19.5, e50 = 0.005;
  TestFolder folder;
  const PlotSection plot =
      runAndRead(soldierPile("2\r\n4 2 \r\n18 0.0  32 0.0  24000 0 \r\n18 0.0  32 0.0  24000 0 \r\n"
                             "3 7 \r\n19.5 100 0.0  0.005 135000 0 \r\n19.5 100 0.0  0.005 135000 0 "),
                 folder);
  ASSERT_EQ(plot.curves.size(), 5u);
  const double y50 = 2.5 * e50 * kB;
  const double fractions[] = {0,    1.0E-5, 5.0E-5, 1.0E-4, 5.0E-4, 0.001, 0.005, 0.01, 0.025,
                              0.05, 0.075,  0.1,    0.25,   0.5,    1.0,   1.125, 1.25};
  for (double x : curveDepths(0, kWallBottom - kH, 0.01)) {
    const PlottedCurve& curve = curveAt(plot, kH + x);
    for (bool excavation : {true, false}) {
      const double z = excavation ? x : kH + x;
      const double pu = std::min(3 * c * kB + gamma * kB * z + 0.5 * c * z, 9 * c * kB);
      for (int i = 2; i <= 17; ++i) {
        const double y = fractions[i - 1] * 16 * y50;
        const double p = y <= 16 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
        expectPoint(curve, excavation, i, y, p, "stiff clay curve at x = " + std::to_string(x));
      }
    }
  }
}

// Stiff clay with free water, static loading: with pc the smaller of
// 2 c B + gamma' B x + 2.83 c x and 11 c B and As at x/B, the curve rises as
// 0.5 pc (y/y50)^(1/2), softens by 0.055 pc ((y - As y50)/(As y50))^1.25 up
// to 6 As y50, falls linearly with slope 0.0625 pc/y50 to 18 As y50 and
// keeps the residual beyond; never above the initial line k x y.
TEST(GeneratedCurveForms, StiffClayWithFreeWaterFollowsTheSofteningCurve) {
  const double c = 100, gammaBuoyant = 19.5 - 9.81, e50 = 0.005, k = 135000;
  TinyProject project = soldierPile(
      "2\r\n4 2 \r\n18 0.0  32 0.0  24000 0 \r\n18 0.0  32 0.0  24000 0 \r\n"
      "2 7 \r\n19.5 100 0.0  0.005 135000 0 \r\n19.5 100 0.0  0.005 135000 0 ");
  project.waterBackfill = "1.9";
  TestFolder folder;
  const PlotSection plot = runAndRead(project, folder);
  ASSERT_EQ(plot.curves.size(), 5u);
  const double y50 = e50 * kB;
  auto factorAs = [](double r) { return interpolate({0, 1, 2, 3, 4, 5}, {0.223, 0.46, 0.55, 0.59, 0.60, 0.60}, r); };
  for (double x : curveDepths(0, kWallBottom - kH, 0.01)) {
    const PlottedCurve& curve = curveAt(plot, kH + x);
    for (bool excavation : {true, false}) {
      const double z = excavation ? x : kH + x;
      const double as = factorAs(z / kB);
      const double pc = std::min(2 * c * kB + gammaBuoyant * kB * z + 2.83 * c * z, 11 * c * kB);
      const double peak = 0.5 * pc * std::sqrt(6 * as) - 0.411 * pc;
      for (int i = 2; i <= 17; ++i) {
        const double multiple = i <= 13 ? (i - 1) * 0.5 : i == 14 ? 10 : i == 15 ? 14 : i == 16 ? 18 : 200;
        const double y = multiple * as * y50;
        double p;
        if (y <= as * y50)
          p = 0.5 * pc * std::sqrt(y / y50);
        else if (y <= 6 * as * y50)
          p = 0.5 * pc * std::sqrt(y / y50) - 0.055 * pc * std::pow((y - as * y50) / (as * y50), 1.25);
        else if (y <= 18 * as * y50)
          p = peak - 0.0625 / y50 * pc * (y - 6 * as * y50);
        else
          p = peak - 0.75 * pc * as;
        p = std::min(p, k * z * y);
        expectPoint(curve, excavation, i, y, p, "stiff clay curve at x = " + std::to_string(x));
      }
    }
  }
}

// Sand without friction has no resistance: both sides of its curves are
// the active shift of the retained soil alone (Ka = 1), whatever the wall.
// A sand with friction below it holds the wall.
void expectShiftOnly(const TinyProject& project, double width) {
  TestFolder folder;
  const PlotSection plot = runAndRead(project, folder);
  ASSERT_EQ(plot.curves.size(), 10u);
  const double shift = 18 * kH * width;
  int checked = 0;
  for (const PlottedCurve& curve : plot.curves) {
    if (curve.where > 4) continue;
    ++checked;
    for (std::size_t l = 0; l < curve.p.size(); ++l)
      EXPECT_NEAR(curve.p[l], shift, e103Tolerance(shift)) << "curve at " << curve.where << " point " << l + 1;
  }
  EXPECT_EQ(checked, 5);
}

const char* const kFrictionlessSandBelowExcavation =
    "3\r\n4 2 \r\n18 0.0  30 0.0  24000 0 \r\n18 0.0  30 0.0  24000 0 \r\n"
    "4 4 \r\n18 0.0  0 0.0  24000 0 \r\n18 0.0  0 0.0  24000 0 \r\n"
    "4 7 \r\n18 0.0  30 0.0  24000 0 \r\n18 0.0  30 0.0  24000 0 ";

TEST(GeneratedCurveForms, FrictionlessSandAtSoldierPilesGivesTheShiftOnly) {
  expectShiftOnly(soldierPile(kFrictionlessSandBelowExcavation), kB);
}

// At a continuous wall (WA/WP < 1.1) phi = 0 gives a Coulomb coefficient
// of 1, which must not turn into a resistance.
TEST(GeneratedCurveForms, FrictionlessSandAtAContinuousWallGivesTheShiftOnly) {
  TinyProject project;
  project.layers = kFrictionlessSandBelowExcavation;
  expectShiftOnly(project, 1);
}

// p- and y-multipliers: the group reduction 0.5292 (WA/WP)^0.5659 of
// closely spaced piles, or a modification table interpolated by depth (1
// above its first and below its last row). Each point of a curve is the
// point without multipliers scaled about the active shift, which stays.
TEST(GeneratedCurveForms, MultipliersScaleTheCurves) {
  auto sandWall = [](const char* activeWidth) {
    TinyProject project;
    project.activeWidth = activeWidth;  // pile width 1
    return project;
  };
  TestFolder plainFolder, groupFolder, tableFolder;
  const PlotSection plain = runAndRead(sandWall("3.2"), plainFolder);
  const PlotSection grouped = runAndRead(sandWall("2"), groupFolder);
  TinyProject tabled = sandWall("3.2");
  tabled.modificationCount = 2;
  tabled.modifications = "2.5\t0.5\t1\r\n4.5\t1\t2\r\n";
  const PlotSection table = runAndRead(tabled, tableFolder);
  ASSERT_EQ(plain.curves.size(), 5u);

  const double shift = 18 * kH / 3;  // Ka = 1/3, B = 1
  auto between = [](double z, double at1, double at2) {
    return z < 2.5 || z > 4.5 ? 1.0 : at1 + (at2 - at1) * (z - 2.5) / 2;
  };
  for (std::size_t k = 0; k < plain.curves.size(); ++k) {
    const PlottedCurve& base = plain.curves[k];
    const double z = base.where;
    const struct {
      const PlottedCurve& curve;
      double pm, ym;
    } cases[] = {{grouped.curves.at(k), 0.5292 * std::pow(2.0, 0.5659), 1.0},
                 {table.curves.at(k), between(z, 0.5, 1), between(z, 1, 2)}};
    for (const auto& c : cases)
      for (std::size_t l = 0; l < base.p.size(); ++l) {
        const double p = c.pm * (base.p[l] - shift) + shift;
        EXPECT_NEAR(c.curve.p[l], p, c.pm * e103Tolerance(base.p[l]) + e103Tolerance(p))
            << "depth " << z << " point " << l + 1;
        EXPECT_NEAR(c.curve.y[l], c.ym * base.y[l],
                    c.ym * e103Tolerance(base.y[l]) + e103Tolerance(c.ym * base.y[l]) + 1e-12)
            << "depth " << z << " point " << l + 1;
      }
  }
}

// Weak rock: pur = alpha qu B (1 + 1.4 xr/B) and Kir = (100 + 400 xr/(3B)) Em
// down to 3 B into the rock, 5.2 alpha qu B and 500 Em below; an initial
// line Kir y up to yA, then (pur/2) (y/yrm)^(1/4), at most pur; yrm = krm B,
// alpha = 1 - RQD/150. The excavation side's depth into the rock is x.
TEST(GeneratedCurveForms, WeakRockFollowsTheQuarterPowerCurveWithItsInitialLine) {
  const double qu = 2000, krm = 0.0005, em = 200000, rqd = 50;
  TestFolder folder;
  const PlotSection plot =
      runAndRead(soldierPile("2\r\n4 2 \r\n18 0.0  32 0.0  24000 0 \r\n18 0.0  32 0.0  24000 0 \r\n"
                             "7 7 \r\n22 2000 0.0  0.0005 200000 50 \r\n22 2000 0.0  0.0005 200000 50 "),
                 folder);
  ASSERT_EQ(plot.curves.size(), 5u);
  const double alpha = 1 - rqd / 150, yrm = krm * kB;
  const double fractions[] = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                              0.1,    0.25,  0.5,   0.75,  1.0,   4.0,  8.0,  12.0};
  for (double x : curveDepths(0, kWallBottom - kH, 0.01)) {
    const PlottedCurve& curve = curveAt(plot, kH + x);
    const double pur = x <= 3 * kB ? alpha * qu * kB * (1 + 1.4 * x / kB) : 5.2 * alpha * qu * kB;
    const double kir = x <= 3 * kB ? (100 + 400 * x / (3 * kB)) * em : 500 * em;
    const double ya = std::pow(pur / 2 / std::pow(yrm, 0.25) / kir, 4.0 / 3);
    for (int i = 2; i <= 17; ++i) {
      const double y = fractions[i - 1] * yrm;
      const double p = y < ya ? kir * y : std::min(pur / 2 * std::pow(y / yrm, 0.25), pur);
      expectPoint(curve, true, i, y, p, "weak rock curve at x = " + std::to_string(x));
    }
  }
}

}  // namespace
}  // namespace e2e
