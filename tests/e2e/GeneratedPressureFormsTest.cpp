// Generated earth pressure of small walls against published forms: the
// lateral pressure of point, line and strip surcharges (elastic solutions
// as modified for retaining walls) and the Rankine coefficient of a sloping
// backfill; and a wall in generic units, whose pressure file must hold as
// many rows as it announces.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GeneratedOutput.h"

namespace e2e {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct SurchargeCase {
  const char* name;
  int type;
  double magnitude, distance, width;  // SI: kN, kN/m or kPa; m
};

std::string text(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void PrintTo(const SurchargeCase& c, std::ostream* os) { *os << c.name; }

// Lateral pressure at depth z of a surcharge behind a wall of free height H.
double surchargePressure(const SurchargeCase& c, double z, double H) {
  const double m = c.distance / H, n = z / H;
  switch (c.type) {
    case 1:
      return m <= 0.4 ? 0.28 * c.magnitude * n * n / (H * H * std::pow(0.16 + n * n, 3))
                      : 1.77 * c.magnitude * m * m * n * n / (H * H * std::pow(m * m + n * n, 3));
    case 2:
      return m <= 0.4 ? 0.203 * c.magnitude * n / (H * std::pow(0.16 + n * n, 2))
                      : 4 * c.magnitude * m * m * n / (kPi * H * std::pow(m * m + n * n, 2));
    default: {
      const double a1 = std::atan((c.distance + c.width / 2) / z), a2 = std::atan((c.distance - c.width / 2) / z);
      const double b = a1 - a2;
      return 2 * c.magnitude * (b - std::sin(b) * std::cos(a1 + a2)) / kPi;
    }
  }
}

class GeneratedSurcharge : public ::testing::TestWithParam<SurchargeCase> {};

// The pressure is taken at 200 samples down the wall (a step every
// wallLength/200): at a depth z it is the value of the deepest sample
// strictly above z. The surcharge part of every plotted point shows it.
TEST_P(GeneratedSurcharge, LateralPressureFollowsTheElasticForm) {
  const SurchargeCase c = GetParam();
  const double H = 2, wallLength = 6, dz = wallLength / 200;
  TinyProject project;
  project.surcharges = "1\r\n" + std::to_string(c.type) + "\t" + text(c.magnitude) + "\t" + text(c.distance * 1000) +
                       "\t" + text(c.width * 1000);
  TestFolder folder;
  const GeneratedRun run = runProjectText(project.text(), folder);
  ASSERT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err << run.report;
  const PlotSection plot = readFirstPlotSection(run.plot);
  int checked = 0;
  for (const PlottedPressure& point : plot.pressure) {
    const double samples = point.depth / dz;
    if (std::fabs(samples - std::round(samples)) < 1e-6) continue;  // on a step
    const int k = static_cast<int>(std::floor(samples));
    const double expected = k < 1 ? 0.0 : surchargePressure(c, k * dz, H);
    EXPECT_NEAR(point.surcharge, expected, 2 * e103Tolerance(expected) + 1e-9) << "depth " << point.depth;
    ++checked;
  }
  EXPECT_GE(checked, 15);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedSurcharge,
                         ::testing::Values(SurchargeCase{"PointNearTheWall", 1, 50, 0.6, 0},
                                           SurchargeCase{"PointFarFromTheWall", 1, 50, 1.5, 0},
                                           SurchargeCase{"LineNearTheWall", 2, 15, 0.5, 0},
                                           SurchargeCase{"LineFarFromTheWall", 2, 15, 2.0, 0},
                                           SurchargeCase{"Strip", 3, 20, 1.5, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The active pressure of sand (18 kN/m3, 30 degrees) behind a 2 m cut, with
// a user coefficient, a modification factor or water on both sides: Ka
// times the effective stress, times the factor, plus the backfill water
// less the water standing in the excavation. Below the excavation level the
// soil part at that level continues and the water of the two sides is taken
// as balanced.
struct ActiveCase {
  const char* name;
  void (*change)(TinyProject&);
  std::function<double(double)> pressure;  // per unit width at depth z down to H
  double belowExcavation;                  // per unit width below H
};

void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

const double kKa = 1.0 / 3, kWater = 9.81, kH = 2;

class GeneratedActivePressure : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(GeneratedActivePressure, FollowsEffectiveStressAndWater) {
  const ActiveCase c = GetParam();
  TinyProject project;
  c.change(project);
  TestFolder folder;
  const GeneratedRun run = runProjectText(project.text(), folder);
  ASSERT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err << run.report;
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_GT(plot.pressure.size(), 20u);
  for (const PlottedPressure& point : plot.pressure) {
    if (point.depth == 0 || std::fabs(point.depth - kH) < 1e-9) continue;  // stand-in at 0, step at H
    const double expected = point.depth < kH ? c.pressure(point.depth) : c.belowExcavation;
    EXPECT_NEAR(point.net, expected, 2 * e103Tolerance(expected)) << "depth " << point.depth;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedActivePressure,
    ::testing::Values(ActiveCase{"UserCoefficient",
                                 [](TinyProject& p) {
                                   p.layers = "1\r\n4 7 \r\n18 0.0  30 0.0  24000 0.5 \r\n18 0.0  30 0.0  24000 0.5 ";
                                 },
                                 [](double z) { return 0.5 * 18 * z; }, 0.5 * 18 * kH},
                      ActiveCase{"ModificationFactor", [](TinyProject& p) { p.pressureFactor = "1.5"; },
                                 [](double z) { return 1.5 * kKa * 18 * z; }, 1.5 * kKa * 18 * kH},
                      ActiveCase{"WaterOnBothSides",
                                 [](TinyProject& p) {
                                   p.waterBackfill = "0.5";
                                   p.waterExcavation = "1";
                                 },
                                 [](double z) {
                                   const double backfill = std::max(0.0, z - 0.5), excavation = std::max(0.0, z - 1);
                                   return kKa * (18 * z - kWater * backfill) + kWater * (backfill - excavation);
                                 },
                                 kKa*(18 * kH - kWater * (kH - 0.5))},
                      ActiveCase{"WaterAtTheSurface", [](TinyProject& p) { p.waterBackfill = "0"; },
                                 [](double z) { return kKa * (18 - kWater) * z + kWater * z; }, kKa*(18 - kWater) * kH},
                      ActiveCase{"WaterAtTheExcavationLevel", [](TinyProject& p) { p.waterBackfill = "2"; },
                                 [](double z) { return kKa * 18 * z; }, kKa * 18 * kH}),
    [](const auto& info) { return std::string(info.param.name); });

// With user-specified pressure the surcharges are added at every pressure
// point, normalised by the wall's free height.
TEST(GeneratedSurchargeOnUserPressure, AddsTheSurchargeAtEveryPoint) {
  const SurchargeCase point{"Point", 1, 50, 0.6, 0};
  TinyProject project;
  project.earthPressureCode = 1;
  project.userPressure = "3\r\n0\t0\r\n2\t12\r\n6\t12\r\n";
  project.surcharges = "1\r\n1\t50\t600\t0";
  TestFolder folder;
  const GeneratedRun run = runProjectText(project.text(), folder);
  ASSERT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err << run.report;
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_EQ(plot.pressure.size(), 3u);
  const double dz = 6.0 / 200;
  for (const PlottedPressure& p : plot.pressure) {
    if (p.depth == 0) continue;
    const double surcharge = surchargePressure(point, (std::ceil(p.depth / dz - 1e-9) - 1) * dz, 2);
    EXPECT_NEAR(p.surcharge, surcharge, e103Tolerance(surcharge)) << "depth " << p.depth;
    EXPECT_NEAR(p.net, 12 + surcharge, e103Tolerance(12 + surcharge)) << "depth " << p.depth;
  }
}

// Rankine's active coefficient for a backfill sloping at beta, printed for
// every layer whatever the sign of the slope.
TEST(GeneratedSlopingBackfill, RankineCoefficientOfTheSlope) {
  const double phi = 30 * kPi / 180, beta = 20 * kPi / 180;
  const double cb = std::cos(beta), root = std::sqrt(cb * cb - std::pow(std::cos(phi), 2));
  const double expected = cb * (cb - root) / (cb + root);
  for (const char* slope : {"20", "-20"}) {
    TinyProject project;
    project.backfillSlope = slope;
    TestFolder folder;
    const GeneratedRun run = runProjectText(project.text(), folder);
    ASSERT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err;
    const auto rows = readCoefficientTable(run.report);
    ASSERT_EQ(rows.size(), 2u) << slope;
    for (const auto& row : rows) EXPECT_NEAR(std::stod(row.active), expected, halfPrintedDigit(row.active, 3)) << slope;
  }
}

// Generic units: the wall analyses with the pressure of every sampled point
// read back, and the pressure reaches down to the tip.
TEST(GeneratedGenericUnits, PressureFileHoldsTheRowsItAnnounces) {
  TinyProject project;
  project.units = 3;
  TestFolder folder;
  const GeneratedRun run = runProjectText(project.text(), folder);
  EXPECT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err;
  EXPECT_EQ(errorLines(run.report), std::vector<std::string>{});
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_FALSE(plot.pressure.empty());
  EXPECT_NEAR(plot.pressure.back().depth, 6.0, 1e-9);
  EXPECT_EQ(firstNonNumber(run.report + run.plot + run.notes), "");
}

}  // namespace
}  // namespace e2e
