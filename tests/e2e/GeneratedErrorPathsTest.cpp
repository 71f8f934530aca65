// Small projects with generated earth pressure and curves whose data would
// divide by zero or silently lose load: each either stops with a clear
// message in the report or runs on soundly, and no output file receives a
// value that is not a number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GeneratedOutput.h"
#include "gui/run/RunOutcome.h"

namespace e2e {
namespace {

// Builds a one-layer profile: a count of 1, then a line with the layer type and 7, then the same
// value row twice. e50 is the fourth value, so clayLayer(2, "0") gives a type-2 layer with zero
// e50.
std::string clayLayer(int type, const std::string& e50) {
  const std::string values = "17 40 0.0  " + e50 + " 27000 0 ";
  return "1\r\n" + std::to_string(type) + " 7 \r\n" + values + "\r\n" + values;
}

// Each output is checked on its own, so a failure names the file that holds the first value that
// is not a number.
void expectOnlyNumbers(const GeneratedRun& run) {
  EXPECT_EQ(firstNonNumber(run.report), "");
  EXPECT_EQ(firstNonNumber(run.plot), "");
  EXPECT_EQ(firstNonNumber(run.notes), "");
}

// One error case: its name is used as the test name and in printed output, with a project variant
// and the expected start of the error line.
struct StopCase {
  const char* name;
  TinyProject project;
  const char* message;  // the beginning of the report's error line
};

// Starts from a default TinyProject and lets a lambda without captures, which converts to this
// function-pointer type, change only the fields under test.
TinyProject with(void (*change)(TinyProject&)) {
  TinyProject p;
  change(p);
  return p;
}

// gtest finds PrintTo through argument-dependent lookup in this namespace, so failing cases print
// their name instead of the struct's raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class GeneratedStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(GeneratedStop, EndsWithAnErrorStopThatSaysWhy) {
  const StopCase c = GetParam();
  TestFolder folder;
  const GeneratedRun run = runProjectText(c.project.text(), folder);
  // An error stop must exit with status 1. A crash gives -1 from runDorvik, and a normal run gives
  // 0.
  EXPECT_EQ(run.command.exitStatus, 1) << run.command.out << run.command.err;
  const auto errors = errorLines(run.report);
  // Exactly one error line is expected, because the run stops at the first problem it finds.
  ASSERT_EQ(errors.size(), 1u) << run.report;
  // rfind with position 0 returns 0 only when the line begins with the message, so any text after
  // that beginning is still accepted.
  EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
  // Even after an error stop, ReadRunOutcome must find the end of the analysis in the report.
  EXPECT_TRUE(dorvik::ReadRunOutcome(run.report, run.plot).endOfAnalysis);
  expectOnlyNumbers(run);
}

INSTANTIATE_TEST_SUITE_P(
    Generation, GeneratedStop,
    ::testing::Values(
        StopCase{"TrapezoidWithoutSupport", with([](TinyProject& p) { p.earthPressureCode = 3; }),
                 "ERROR STOP -- THE TRAPEZOIDAL DISTRIBUTION NEEDS A TIEBACK OR SUPPORT"},
        StopCase{"TrapezoidWithTheOnlyTiebackBelowTheExcavation", with([](TinyProject& p) {
                   p.earthPressureCode = 3;
                   p.tiebackCount = 1;
                   // The case name says this only tieback lies below the excavation, and the same
                   // stop as with no tieback is expected.
                   p.tiebacks = "3\t0.0006\t1.95E8\t6\t15\t2.5\t100\r\n";
                 }),
                 "ERROR STOP -- THE TRAPEZOIDAL DISTRIBUTION NEEDS A TIEBACK OR SUPPORT"},
        StopCase{"ZeroFreeHeightWithPointSurcharge", with([](TinyProject& p) {
                   p.freeHeight = "0";
                   // The point and line surcharge cases differ only in the first field of the
                   // surcharge row, 1 or 2, so each kind meets the zero-free-height check.
                   p.surcharges = "1\r\n1\t50\t1000\t0";
                 }),
                 "ERROR STOP -- FREE HEIGHT OF WALL IS ZERO"},
        StopCase{"ZeroFreeHeightWithLineSurcharge", with([](TinyProject& p) {
                   p.freeHeight = "0";
                   p.surcharges = "1\r\n2\t20\t1500\t0";
                 }),
                 "ERROR STOP -- FREE HEIGHT OF WALL IS ZERO"},
        StopCase{"NegativeBackfillWaterDepth", with([](TinyProject& p) { p.waterBackfill = "-1"; }),
                 "ERROR STOP -- NEGATIVE DEPTH TO THE WATER TABLE AT BACKFILL"},
        StopCase{"NegativeExcavationWaterDepth", with([](TinyProject& p) { p.waterExcavation = "-0.5"; }),
                 "ERROR STOP -- NEGATIVE DEPTH TO THE WATER TABLE AT EXCAVATION"},
        StopCase{"StiffClayWithFreeWaterWithoutE50", with([](TinyProject& p) { p.layers = clayLayer(2, "0"); }),
                 "ERROR STOP -- E50 OF THE STIFF CLAY IS ZERO OR NEGATIVE IN LAYER 1"},
        StopCase{"StiffClayWithoutFreeWaterWithoutE50", with([](TinyProject& p) { p.layers = clayLayer(3, "0"); }),
                 "ERROR STOP -- E50 OF THE STIFF CLAY IS ZERO OR NEGATIVE IN LAYER 1"},
        StopCase{"StrongRockWithoutStrength", with([](TinyProject& p) {
                   // Two layers: a type-4 layer down to 2, then a type-6 layer down to 7 whose
                   // second value is 0, the strength named in the expected message.
                   p.layers =
                       "2\r\n4 2 \r\n18 0.0  30 0.0  24000 0 \r\n18 0.0  30 0.0  24000 0 \r\n"
                       "6 7 \r\n22 0 0.0  0.0  0.0  0.0  \r\n22 0 0.0  0.0  0.0  0.0  ";
                 }),
                 "ERROR STOP -- THE COMPRESSIVE STRENGTH OF THE ROCK IS ZERO"},
        StopCase{"SiltWithoutFriction",
                 with([](TinyProject& p) { p.layers = "1\r\n5 7 \r\n18 10 0 0.01 24000 0 \r\n18 10 0 0.01 24000 0 "; }),
                 "ERROR STOP -- THE FRICTION ANGLE OF THE SILT IS ZERO"},
        StopCase{"ProfileEndsAboveTheTip", with([](TinyProject& p) {
                   // The only layer ends at 5, which the expected message says is above the wall's
                   // tip.
                   p.layers = "1\r\n4 5 \r\n18 0.0  30 0.0  24000 0 \r\n18 0.0  30 0.0  24000 0 ";
                 }),
                 "ERROR STOP -- THE SOIL LAYERS END ABOVE THE TIP OF THE WALL"}),
    [](const auto& info) { return std::string(info.param.name); });

// Silt without cohesion: the cohesive part of the resistance is zero (its
// limit), the friction part carries the curve and the wall is analysed.
TEST(GeneratedSoundCase, SiltWithoutCohesionIsAnalysed) {
  TinyProject project;
  // A type-5 layer with second value 0 and third value 30. SiltWithoutFriction instead has 10 and
  // 0, and that case stops.
  project.layers = "1\r\n5 7 \r\n18 0 30 0.01 24000 0 \r\n18 0 30 0.01 24000 0 ";
  TestFolder folder;
  const GeneratedRun run = runProjectText(project.text(), folder);
  EXPECT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err;
  EXPECT_EQ(errorLines(run.report), std::vector<std::string>{});
  const PlotSection plot = readFirstPlotSection(run.plot);
  ASSERT_EQ(plot.curves.size(), 5u);
  // The deepest curve resists on the excavation side (negative p beyond 0).
  EXPECT_LT(plot.curves.back().p.back(), 0);
  // The single block must close, which shows that the zero cohesion did not stop or break the
  // iteration.
  EXPECT_TRUE(dorvik::ReadRunOutcome(run.report, run.plot).blocks.at(0).closed);
  expectOnlyNumbers(run);
}

// A curve layer thinner than twice the curve offset (0.02 m) gets a single
// curve at its middle, also the sliver left where the profile is cut two
// increments below the tip (6.4 m), and the announced set count is the
// number of sets written.
struct ThinLayerCase {
  const char* name;
  const char* layers;
  // The thin layer's top and bottom depths. Only curves strictly between them count as inside it.
  double thinTop, thinBottom;
};

void PrintTo(const ThinLayerCase& c, std::ostream* os) { *os << c.name; }

class GeneratedThinLayer : public ::testing::TestWithParam<ThinLayerCase> {};

TEST_P(GeneratedThinLayer, GetsOneCurveAtItsMiddle) {
  const ThinLayerCase c = GetParam();
  TinyProject project;
  project.layers = c.layers;
  TestFolder folder;
  const GeneratedRun run = runProjectText(project.text(), folder);
  EXPECT_EQ(run.command.exitStatus, 0) << run.command.out << run.command.err;
  EXPECT_EQ(errorLines(run.report), std::vector<std::string>{});
  const PlotSection plot = readFirstPlotSection(run.plot);
  // The set count announced in the plot file must equal the number of curves actually read from
  // it.
  EXPECT_EQ(plot.curveSetCount, 11);
  EXPECT_EQ(plot.curves.size(), 11u);
  std::vector<double> inside;
  for (const PlottedCurve& curve : plot.curves)
    if (curve.where > c.thinTop && curve.where < c.thinBottom) inside.push_back(curve.where);
  ASSERT_EQ(inside.size(), 1u);
  // Example: a layer from 3.0 to 3.015 must have its single curve within 0.005 of 3.0075.
  EXPECT_NEAR(inside[0], (c.thinTop + c.thinBottom) / 2, 0.005);
  expectOnlyNumbers(run);
}

// The same sand row, repeated twice, is used for every layer that sandLayers builds.
const char* const kSandRow = "18 0.0  30 0.0  24000 0 \r\n18 0.0  30 0.0  24000 0 ";

std::string sandLayers(const std::vector<const char*>& bottoms) {
  std::string t = std::to_string(bottoms.size());
  // Example: {"3", "3.015", "7"} gives the count 3, followed by three type-4 layers with those
  // bottoms, each with the sand rows.
  for (const char* bottom : bottoms) t += std::string("\r\n4 ") + bottom + " \r\n" + kSandRow;
  return t;
}

// The middle layer is 0.015 thick, which is less than twice the 0.02 curve offset.
const std::string kThinInside = sandLayers({"3", "3.015", "7"});
// The last layer goes down to 7, but the profile is cut at 6.4, which leaves a sliver 0.012 thick
// from 6.388.
const std::string kSliverAtTheCut = sandLayers({"3", "6.388", "7"});

// The layer strings are namespace-scope objects defined earlier in this file, so the pointers from
// c_str() point to live text throughout the test run.
INSTANTIATE_TEST_SUITE_P(Layers, GeneratedThinLayer,
                         ::testing::Values(ThinLayerCase{"ThinLayerInside", kThinInside.c_str(), 3.0, 3.015},
                                           ThinLayerCase{"SliverAtTheCut", kSliverAtTheCut.c_str(), 6.388, 6.4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
