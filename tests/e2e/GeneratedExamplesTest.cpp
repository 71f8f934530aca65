// The examples with generated earth pressure and p-y curves, analysed by
// `dorvik run` and checked against hand formulas of soil mechanics written
// out here: Rankine and Coulomb coefficients, effective stress with water
// pressure, the apparent-pressure trapezoid of anchored walls, the
// soft-clay, sand and strong-rock resistance curves and the equivalent depth
// of a layered profile. Nothing is compared with the program's own earlier
// output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedOutput.h"
#include "gui/run/RunOutcome.h"

namespace e2e {
namespace {

using ResultsPart = dorvik::TResultsPart;

constexpr double kDegree = 3.14159265358979323846 / 180;

double rankineActive(double phiDegrees) { return std::pow(std::tan((45 - phiDegrees / 2) * kDegree), 2); }
double rankinePassive(double phiDegrees) { return std::pow(std::tan((45 + phiDegrees / 2) * kDegree), 2); }

// Coulomb passive coefficient of a vertical wall behind level ground with
// wall friction delta.
double coulombPassive(double phiDegrees, double deltaDegrees) {
  const double phi = phiDegrees * kDegree, delta = deltaDegrees * kDegree;
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
  return std::pow(std::cos(phi), 2) / (std::cos(delta) * std::pow(1 - root, 2));
}

// Static factor A of the sand criterion against depth over width.
double sandFactorA(double depthOverWidth) {
  static const double x[] = {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
  static const double a[] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
  if (depthOverWidth >= 6) return 0.88;
  int i = 1;
  while (x[i] < depthOverWidth) ++i;
  return a[i - 1] + (a[i] - a[i - 1]) * (depthOverWidth - x[i - 1]) / (x[i] - x[i - 1]);
}

// Matlock's soft-clay curve: ultimate resistance at depth xe and the
// resistance at deflection y.
double softClayUltimate(double xe, double c, double gamma, double width) {
  return std::min(3 + gamma * xe / c + 0.5 * xe / width, 9.0) * c * width;
}
double softClayResistance(double y, double y50, double pu) { return y <= 8 * y50 ? 0.5 * pu * std::cbrt(y / y50) : pu; }
const std::vector<double> kSoftClayDeflections = {0,   0.008, 0.25, 0.5,  0.75, 1.0, 1.25, 1.5, 1.75,
                                                  2.0, 2.25,  2.5,  2.75, 3.0,  8.0, 15.0, 20.0};

// A plotted pressure against the hand value per unit width; a pressure that
// is not positive reaches the file as a tiny positive stand-in.
void expectPressure(double plotted, double expectedPerWidth, double width, const std::string& what) {
  if (expectedPerWidth <= 1e-5) {
    EXPECT_LT(std::fabs(plotted), 1e-6) << what;
    return;
  }
  const double tolerance = e103Tolerance(expectedPerWidth) * width + e103Tolerance(expectedPerWidth * width);
  EXPECT_NEAR(plotted, expectedPerWidth * width, tolerance) << what;
}

// Above the excavation level no soil acts, so the net reaction at a station
// is the earth-pressure load of that station: pressure times width times
// the increment length.
void expectStationLoads(const ResultsPart& part, double h, double freeHeight, double width,
                        const std::function<double(double)>& pressure, const std::vector<int>& skip = {}) {
  for (std::size_t s = 1; s < part.rows.size() && s * h < freeHeight - 1e-9; ++s) {
    if (std::find(skip.begin(), skip.end(), static_cast<int>(s)) != skip.end()) continue;
    const auto& n = part.rows[s][4];
    ASSERT_TRUE(n.has_value());
    const double p = pressure(s * h);
    EXPECT_NEAR(n->value, p * width * h, e103Tolerance(p) * width * h + halfPrintedDigit(n->text, 4))
        << "station " << s;
  }
}

// Rows of the report's tieback results: station and the horizontal force
// per station as printed.
struct TiebackRow {
  int station;
  std::string horizontalForce;
};
std::vector<TiebackRow> readTiebackRows(const std::string& report) {
  std::vector<TiebackRow> rows;
  const auto at = report.find("TIE BACK RESULTS");
  if (at == std::string::npos) return rows;
  const auto rule = report.find("   -----  -----", at);
  std::istringstream in(report.substr(report.find('\n', rule) + 1));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int number = 0, station = 0;
    std::string depth, horizontal;
    if (!(words >> number >> station >> depth >> horizontal)) break;
    rows.push_back({station, horizontal});
  }
  return rows;
}

GeneratedRun runExample(const std::string& file, const TestFolder& folder) {
  GeneratedRun run = runSourceProject("examples/" + file, folder);
  EXPECT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err;
  EXPECT_EQ(errorLines(run.report), std::vector<std::string>{});
  return run;
}

ResultsPart onlyResults(const GeneratedRun& run) {
  const auto parts = dorvik::ReadResultsParts(run.plot);
  if (parts.size() != 1) throw std::runtime_error("expected one results part");
  return parts[0];
}

// ---------------------------------------------------------------------------
// Every example: the run closes, no output holds a value that is not a
// number, and the net reactions balance in force and moment (the sum of the
// printed values is zero within their rounding).

class GeneratedExample : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedExample, ClosesCleanlyAndIsInEquilibrium) {
  TestFolder folder;
  const GeneratedRun run = runExample(GetParam(), folder);
  for (const std::string* text : {&run.report, &run.plot, &run.notes}) EXPECT_EQ(firstNonNumber(*text), "");
  const auto summary = dorvik::ReadRunOutcome(run.report, run.plot);
  ASSERT_EQ(summary.blocks.size(), 1u);
  EXPECT_TRUE(summary.blocks[0].closed);
  EXPECT_FALSE(summary.blocks[0].deflectionLimitExceeded);
  EXPECT_TRUE(summary.endOfAnalysis);

  const ResultsPart part = onlyResults(run);
  double force = 0, moment = 0, forceRounding = 0, momentRounding = 0, largest = 0;
  for (const auto& row : part.rows) {
    ASSERT_TRUE(row[0].has_value() && row[4].has_value());
    const double z = row[0]->value, n = row[4]->value, r = halfPrintedDigit(row[4]->text, 4);
    force += n;
    moment += n * z;
    forceRounding += r;
    momentRounding += r * z;
    largest = std::max(largest, std::fabs(n));
  }
  EXPECT_GT(largest, 0);
  EXPECT_NEAR(force, 0, forceRounding);
  EXPECT_NEAR(moment, 0, momentRounding);
}

INSTANTIATE_TEST_SUITE_P(Examples, GeneratedExample,
                         ::testing::Values("cantilever-sand-english.dv5d", "cantilever-soft-clay-english.dv5d",
                                           "cantilever-soft-clay-si.dv5d", "anchored-wall-two-tiebacks-trapezoid.dv5d",
                                           "layered-clay-equivalent-depth.dv5d", "seven-soil-types-english.dv5d"),
                         [](const auto& info) {
                           std::string out;
                           for (const char* c = info.param; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) out += *c;
                           return out;
                         });

// ---------------------------------------------------------------------------
// Cantilever in dry sand with a uniform surcharge (English units, a
// continuous sheet-pile wall 12 in wide).

TEST(GeneratedSandCantilever, RankinePressureAndCoulombPassiveResistance) {
  const double gamma = 0.066550926, phi = 32, qs = 1.7361111, H = 120, width = 12, k = 90, h = 6;
  TestFolder folder;
  const GeneratedRun run = runExample("cantilever-sand-english.dv5d", folder);
  const double ka = rankineActive(phi);

  const auto coefficients = readCoefficientTable(run.report);
  ASSERT_EQ(coefficients.size(), 2u);  // cut at the excavation level
  for (const auto& row : coefficients) {
    EXPECT_NEAR(std::stod(row.active), ka, halfPrintedDigit(row.active, 3)) << row.active;
    EXPECT_NEAR(std::stod(row.passive), rankinePassive(phi), halfPrintedDigit(row.passive, 3)) << row.passive;
  }

  // Net pressure Ka (qs + gamma z) down to the excavation level, then the
  // overburden of the retained soil there; the surcharge part is Ka qs.
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_EQ(plot.pressure.size(), 49u);  // every 6th of 289 points
  for (const PlottedPressure& point : plot.pressure) {
    const double z = std::min(point.depth, H);
    const std::string at = "depth " + std::to_string(point.depth);
    expectPressure(point.net, ka * (qs + gamma * z), width, at + " net");
    expectPressure(point.soil, ka * gamma * z, width, at + " soil part");
    expectPressure(point.surcharge, ka * qs, width, at + " surcharge part");
  }
  expectStationLoads(onlyResults(run), h, H, width, [&](double z) { return ka * (qs + gamma * z); });

  // Continuous wall: the wedge is replaced by Coulomb's passive resistance
  // with wall friction phi/2, pu = A B Kc gamma x0; beyond yu the curve is
  // the smaller of pu and the initial line k x0 y. The retained soil shifts
  // both sides by its active force Ka sigma'(H) B.
  const double kc = coulombPassive(phi, phi / 2);
  const double shift = (qs + gamma * H) * ka * width;
  const double yu = 3 * width / 80;
  const double deflections[4] = {yu, yu + width, yu + 2 * width, yu + 3 * width};
  ASSERT_EQ(plot.curveSetCount, 5);
  for (double x : curveDepths(0, 300 - H, 0.1)) {
    const PlottedCurve& curve = curveAt(plot, H + x);
    for (bool excavation : {true, false}) {
      const double x0 = excavation ? x : H + x;
      const double pu = sandFactorA(x0 / width) * width * kc * gamma * x0;
      for (int i = 0; i < 4; ++i) {
        const double p = std::min(pu, k * x0 * deflections[i]);
        expectPoint(curve, excavation, 14 + i, deflections[i], excavation ? p - shift : p + shift,
                    "curve at x = " + std::to_string(x));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Cantilever soldier-pile walls: sand fill with a water table above the
// excavation level, soft clay below it (widths 4 to 1, so the curves use
// Matlock's ultimate resistance without group reduction).

struct SoftClayCase {
  const char* file;
  double waterUnitWeight;
  const char* printedWaterUnitWeight;
  double sandGamma, phi, waterDepth, H, wa, wp;
  double clayGamma, cTop, cBottom, clayBottom, e50;
  double curveOffset, h, wallLength;
};

void PrintTo(const SoftClayCase& c, std::ostream* os) { *os << c.file; }

class GeneratedSoftClay : public ::testing::TestWithParam<SoftClayCase> {};

TEST_P(GeneratedSoftClay, EffectiveStressPressureAndMatlockCurves) {
  const SoftClayCase c = GetParam();
  TestFolder folder;
  const GeneratedRun run = runExample(c.file, folder);
  EXPECT_EQ(reportValueAfter(run.report, "UNIT WEIGHT OF WATER"), c.printedWaterUnitWeight);

  const double gw = c.waterUnitWeight, ka = rankineActive(c.phi);
  auto effectiveStress = [&](double z) { return c.sandGamma * z - gw * std::max(0.0, z - c.waterDepth); };
  auto activePressure = [&](double z) { return ka * effectiveStress(z) + gw * std::max(0.0, z - c.waterDepth); };
  const double stressAtExcavation = effectiveStress(c.H);

  // Above the excavation: Ka sigma' + water. Below: the clay (phi 0, Ka 1)
  // takes the overburden at the excavation level less twice its cohesion.
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_GT(plot.pressure.size(), 20u);
  for (const PlottedPressure& point : plot.pressure) {
    const std::string at = "depth " + std::to_string(point.depth);
    if (point.depth <= c.H + 1e-9)
      expectPressure(point.net, activePressure(point.depth), c.wa, at);
    else
      expectPressure(point.net, stressAtExcavation - 2 * c.cTop, c.wp, at);
  }
  expectStationLoads(onlyResults(run), c.h, c.H, c.wa, activePressure);

  // p / pu = 0.5 (y / y50)^(1/3) up to 8 y50, with y50 = 2.5 e50 B and
  // pu = min(3 + gamma' x / c + 0.5 x / B, 9) c B at each side's own depth.
  const double bottom = std::min(c.clayBottom, c.wallLength + 2 * c.h) - c.H;
  const double gammaBuoyant = c.clayGamma - gw, y50 = 2.5 * c.e50 * c.wp;
  ASSERT_EQ(plot.curveSetCount, 5);
  for (double x : curveDepths(0, bottom, c.curveOffset)) {
    const PlottedCurve& curve = curveAt(plot, c.H + x);
    const double cohesion = c.cTop + (c.cBottom - c.cTop) * x / (c.clayBottom - c.H);
    double shift = c.wp * stressAtExcavation - 2 * cohesion * c.wp;
    if (shift <= 1e-10) shift = 0;
    for (bool excavation : {true, false}) {
      const double xe = excavation ? x : c.H + x;
      const double pu = softClayUltimate(xe, cohesion, gammaBuoyant, c.wp);
      for (int i = 2; i <= 17; ++i) {
        const double y = kSoftClayDeflections[i - 1] * y50;
        const double p = softClayResistance(y, y50, pu);
        expectPoint(curve, excavation, i, y, excavation ? p - shift : p + shift, "curve at x = " + std::to_string(x));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Units, GeneratedSoftClay,
                         ::testing::Values(SoftClayCase{"cantilever-soft-clay-english.dv5d", 0.036, "0.360E-01",
                                                        0.069444444, 30, 72, 120, 96, 24, 0.063657407, 2.7777778,
                                                        5.5555556, 456, 0.02, 0.1, 6, 408},
                                           SoftClayCase{"cantilever-soft-clay-si.dv5d", 9.81, "0.981E+01", 19, 30, 1.8,
                                                        3, 2.4, 0.6, 17.3, 20, 38, 11.5, 0.02, 0.01, 0.1, 10.4}),
                         [](const auto& info) { return info.index == 0 ? std::string("English") : std::string("SI"); });

// ---------------------------------------------------------------------------
// Anchored walls in dry sand with the apparent-pressure trapezoid: 1.3 times
// the Rankine resultant of the excavated height, rising over 2/3 of the
// depth of the top support and falling over 2/3 of the height below the
// lowest one. With two or more supports the peak is 1.3 F / (H - (a + b)/3).

struct AnchoredCase {
  const char* path;
  int supports;
  double topSupport, bottomSupport;
};

void PrintTo(const AnchoredCase& c, std::ostream* os) { *os << c.path; }

class GeneratedTrapezoid : public ::testing::TestWithParam<AnchoredCase> {};

TEST_P(GeneratedTrapezoid, PressureAboveTheExcavationFollowsTheTrapezoid) {
  const AnchoredCase c = GetParam();
  const double gamma = 18.5, phi = 33, H = 6, width = 1;
  TestFolder folder;
  const GeneratedRun run = runSourceProject(c.path, folder);
  ASSERT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err;
  const double ka = rankineActive(phi);
  const double resultant = ka * gamma * H * H / 2;
  const double a = 2 * c.topSupport / 3;
  double b = 2 * (H - c.topSupport) / 3, middle = H / 3;
  if (c.supports > 1) {
    b = 2 * (H - c.bottomSupport) / 3;
    middle = H - a - b;
  }
  const double corner = a + middle;
  const double peak = c.supports == 1 ? 1.3 * resultant * 3 / (2 * H) : 1.3 * resultant / (H - (a + b) / 3);
  auto trapezoid = [&](double z) {
    if (z < a) return peak * z / a;
    if (z <= corner) return peak;
    return peak - (z - corner) * peak / b;
  };

  const PlotSection plot = readFirstPlotSection(run.plot);
  double area = 0, areaTolerance = 0;
  for (std::size_t j = 1; j < plot.pressure.size(); ++j) {
    const PlottedPressure& point = plot.pressure[j];
    const std::string at = "depth " + std::to_string(point.depth);
    if (point.depth <= H + 1e-9) {
      expectPressure(point.net, trapezoid(point.depth), width, at);
      const double dz = point.depth - plot.pressure[j - 1].depth;
      area += dz * (point.net + plot.pressure[j - 1].net) / 2;
      areaTolerance += dz * e103Tolerance(std::max(point.net, 1e-30));
    } else {
      expectPressure(point.net, ka * gamma * H, width, at);
    }
  }
  // The wall carries the trapezoid above the excavation level; at a tieback's
  // station the tieback's horizontal force per station is added.
  const ResultsPart part = onlyResults(run);
  const auto ties = readTiebackRows(run.report);
  ASSERT_EQ(ties.size(), static_cast<std::size_t>(c.supports));
  std::vector<int> tieStations;
  for (const TiebackRow& tie : ties) tieStations.push_back(tie.station);
  const double h = 0.1;
  expectStationLoads(part, h, H, width, trapezoid, tieStations);
  for (const TiebackRow& tie : ties) {
    const auto& n = part.rows.at(tie.station)[4];
    ASSERT_TRUE(n.has_value());
    const double load = trapezoid(tie.station * h) * width * h;
    EXPECT_NEAR(n->value, load + std::stod(tie.horizontalForce),
                e103Tolerance(load) + halfPrintedDigit(n->text, 4) + halfPrintedDigit(tie.horizontalForce, 4))
        << "tieback at station " << tie.station;
  }

  // With one support (corners on the plotted points) the diagram's area is
  // 1.3 times the triangular resultant it replaces.
  if (c.supports == 1) {
    EXPECT_NEAR(area, 1.3 * resultant * width, 2 * areaTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Supports, GeneratedTrapezoid,
    ::testing::Values(AnchoredCase{"examples/anchored-wall-two-tiebacks-trapezoid.dv5d", 2, 1.5, 4.0},
                      AnchoredCase{"tests/fixtures/generated/anchored-one-tieback.dv5d", 1, 1.5, 1.5}),
    [](const auto& info) { return info.index == 0 ? std::string("TwoTiebacks") : std::string("OneTieback"); });

// ---------------------------------------------------------------------------
// Soft clay over firm clay: the firm clay's curves use the equivalent depth,
// the depth at which the firm clay's own ultimate resistance, integrated
// from its surface, equals the resistance of the soft clay above it (summed
// over the soft clay's curves).

TEST(GeneratedLayeredProfile, LowerLayerUsesTheEquivalentDepth) {
  const double H = 3, B = 0.6, gw = 9.81, sandGamma = 18.5, waterDepth = 1.5, clayGamma = 16.5;
  const double softC = 20, firmC = 50, firmE50 = 0.01, softBottom = 2, limit = 10 + 2 * 0.1 - H;
  TestFolder folder;
  const GeneratedRun run = runExample("layered-clay-equivalent-depth.dv5d", folder);
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_EQ(plot.curveSetCount, 10);
  const double g = clayGamma - gw;

  const auto soft = curveDepths(0, softBottom, 0.01);
  double force = 0;
  for (int i = 1; i < 5; ++i) force += softClayUltimate(soft[i], softC, g, B) * (soft[i] - soft[i - 1]);

  auto firmResistanceTo = [&](double z) {  // integral of pu from 0 to z
    const double kink = 6 * firmC * B / (0.5 * firmC + B * g);
    const double upTo = std::min(z, kink);
    double sum = firmC * B * (3 * upTo + (g / firmC + 0.5 / B) * upTo * upTo / 2);
    if (z > kink) sum += 9 * firmC * B * (z - kink);
    return sum;
  };
  double low = 0, high = 100;
  for (int i = 0; i < 200; ++i) {
    const double mid = (low + high) / 2;
    (firmResistanceTo(mid) < force ? low : high) = mid;
  }
  const double equivalentTop = low;
  EXPECT_LT(equivalentTop, softBottom);  // a weaker layer above: shallower than the real depth

  const double stressAtExcavation = sandGamma * H - gw * (H - waterDepth);
  const double shift = std::max(0.0, B * stressAtExcavation - 2 * firmC * B);
  const double y50 = 2.5 * firmE50 * B;
  for (double x : curveDepths(softBottom, limit, 0.01)) {
    const PlottedCurve& curve = curveAt(plot, H + x);
    for (bool excavation : {true, false}) {
      const double xe = (excavation ? x : H + x) - softBottom + equivalentTop;
      const double pu = softClayUltimate(xe, firmC, g, B);
      for (int i = 2; i <= 17; ++i) {
        const double y = kSoftClayDeflections[i - 1] * y50;
        const double p = softClayResistance(y, y50, pu);
        expectPoint(curve, excavation, i, y, excavation ? p - shift : p + shift, "curve at x = " + std::to_string(x));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// All seven soil types below the excavation level of one wall.

TEST(GeneratedSevenSoilTypes, EveryCriterionRunsAndStrongRockFollowsItsCurve) {
  TestFolder folder;
  const GeneratedRun run = runExample("seven-soil-types-english.dv5d", folder);
  std::size_t at = run.report.find("SOIL LAYERS AND STRENGTH DATA");
  ASSERT_NE(at, std::string::npos);
  for (const char* line : {"THE SOIL IS A STIFF CLAY ABOVE THE WATER TABLE",
                           "THE SOIL IS A STIFF CLAY BELOW THE WATER TABLE", "THE SOIL IS A SOFT CLAY",
                           "THE SOIL IS A SILT", "THE SOIL IS A SAND", "THE LAYER IS WEAK ROCK", "THE LAYER IS ROCK"}) {
    at = run.report.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
  const PlotSection plot = readFirstPlotSection(run.plot);
  EXPECT_EQ(plot.curveSetCount, 35);
  EXPECT_EQ(plot.curves.size(), 35u);

  // Strong rock, qu = 5000 psi, B = 24 in: s = qu/2, Es = 2000 s up to
  // y1 = 0.0004 B, then a line of slope 100 s up to pu = s B at y2. No
  // active shift, no group reduction (WA/WP = 4).
  const double s = 2500, B = 24, es = 2000 * s, y1 = 0.0004 * B, p1 = es * y1, pu = s * B;
  const double y2 = (pu - p1) / (100 * s) + y1;
  int rockCurves = 0;
  for (const PlottedCurve& curve : plot.curves) {
    if (curve.where < 396) continue;
    ++rockCurves;
    for (bool excavation : {true, false})
      for (int i = 2; i <= 15; ++i) {
        const double y = (i - 1) * y2 / 15;
        const double p = y < y1 ? es * y : (y - y1) * 100 * s + p1;
        expectPoint(curve, excavation, i, y, p, "rock curve at " + std::to_string(curve.where));
      }
  }
  EXPECT_EQ(rockCurves, 5);
}

}  // namespace
}  // namespace e2e
