// Reading back the scratch files of the generation steps, and turning the
// earth-pressure table into station loads. The scratch files are written by
// hand here, standing in for the generators.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/BlockInput.h"
#include "engine/run/ErrorStop.h"
#include "tests/engine/run/EngineRun.h"

namespace dorvik {
namespace {

// Gives a RunState whose report, plot and notes streams write into the three string buffers, so a
// test reads back what was printed through str(). The unit system also selects the labels, and n
// and h set the increment count and length that the wall is prepared with.
struct StateWithText {
  RunState state;
  std::stringbuf report, plot, notes;
  StateWithText(int unitSystem, int n, double h) {
    state.report.rdbuf(&report);
    state.plot.rdbuf(&plot);
    state.notes.rdbuf(&notes);
    state.unitSystem = unitSystem;
    state.labels = unitLabelsFor(unitSystem);
    state.incrementCount = n;
    state.incrementLength = h;
    state.wall.prepare(n, h);
  }
};

// Builds a pressure scratch file: a count line, then one CRLF-ended row per point holding depth
// i*spacing and the values 2i, 1.5i and 0.5i. For 3 points at spacing 1 the rows are 0 0 0 0, then
// 1 2 1.5 0.5, then 2 4 3 1.
std::string pressureFile(int points, double spacing) {
  std::string text = std::to_string(points) + "\r\n";
  for (int i = 0; i < points; ++i) {
    std::ostringstream line;
    line << i * spacing << " " << 2.0 * i << " " << 1.5 * i << " " << 0.5 * i << "\r\n";
    text += line.str();
  }
  return text;
}

TEST(EarthPressureReadBack, EchoStepDependsOnUnitsAndPointCount) {
  struct Case {
    int unitSystem, points;
    std::vector<int> printed;  // 1-based point numbers
  };
  std::vector<int> english, si, all;
  // Unit system 1 echoes every sixth point: 1, 7 and so on up to 115, twenty in all, followed by
  // the last point, 120. Unit system 2 echoes every fourth point, 1 to 117, thirty in all,
  // followed by 120.
  for (int i = 1; i <= 115; i += 6) english.push_back(i);
  english.push_back(120);
  for (int i = 1; i <= 117; i += 4) si.push_back(i);
  si.push_back(120);
  // With only 50 points, unit system 1 echoes every point.
  for (int i = 1; i <= 50; ++i) all.push_back(i);
  const Case cases[] = {{1, 120, english}, {2, 120, si}, {1, 50, all}, {3, 120, {}}};
  for (const Case& c : cases) {
    StateWithText t(c.unitSystem, 100, 1);
    // A free height of 1000 lies below every depth from 0 to 119, so the single width of 1 applies
    // throughout.
    t.state.freeHeight = 1000;
    t.state.pressureWidth = 1;
    std::istringstream file(pressureFile(c.points, 1));
    readBackEarthPressure(t.state, file);
    std::vector<int> printed;
    // plottedPoints holds 0-based indexes; adding one makes them comparable with the 1-based lists
    // above.
    for (int index : t.state.plottedPoints) printed.push_back(index + 1);
    // For unit system 3 only the count is checked: all 120 points are listed.
    if (c.unitSystem == 3) {
      EXPECT_EQ(printed.size(), 120u);
      continue;
    }
    EXPECT_EQ(printed, c.printed) << "units " << c.unitSystem << " points " << c.points;
    // Each echoed point is one report line, so the report has exactly as many lines as the list.
    EXPECT_EQ(testing::splitLines(t.report.str()).size(), c.printed.size());
  }
}

TEST(EarthPressureReadBack, WidthChangesBelowTheFreeHeightAndLoadsScaleByIncrement) {
  StateWithText t(1, 10, 2);
  t.state.freeHeight = 3;
  t.state.pressureWidth = 10;  // the second value of R11a
  t.state.soil.pyWidth = 100;  // the third
  std::istringstream file("4\n0 1 1 0\n3 1 1 0\n3.5 1 0.5 0.5\n6 2 2 0\n");
  readBackEarthPressure(t.state, file);
  const auto& p = t.state.pressure;
  ASSERT_EQ(p.size(), 4u);
  // A load is value times width times increment length. Point 1 lies at depth 3, equal to the free
  // height, and gets 1 * 10 * 2 = 20, so only the deeper point 2 takes the third width: 1 * 100 *
  // 2 = 200.
  EXPECT_DOUBLE_EQ(p[1].netLoad, 1 * 10 * 2.0);  // exactly at the free height: still the second width
  EXPECT_DOUBLE_EQ(p[2].netLoad, 1 * 100 * 2.0);
  // The soil and surcharge parts take the width but not the increment length: 0.5 * 100 = 50 each.
  EXPECT_DOUBLE_EQ(p[2].soilPart, 50);
  EXPECT_DOUBLE_EQ(p[2].surchargePart, 50);
  // The last point, value 2 at depth 6, gives 2 * 100 = 200. Both lastNetPressure and the fourth
  // report line carry value times width, without the increment length.
  EXPECT_DOUBLE_EQ(t.state.lastNetPressure, 200);
  EXPECT_EQ(testing::splitLines(t.report.str())[3], "       0.600E+01           0.200E+03");
}

TEST(EarthPressureReadBack, DamagedScratchFileStopsTheBlock) {
  // One state serves both calls, and each damaged file must throw ErrorStop on its own: a count of
  // 3 followed by only one row, and a count of 2001.
  StateWithText t(1, 10, 2);
  std::istringstream truncated("3\n0 1 1 0\n");
  EXPECT_THROW(readBackEarthPressure(t.state, truncated), ErrorStop);
  std::istringstream tooMany("2001\n");
  EXPECT_THROW(readBackEarthPressure(t.state, tooMany), ErrorStop);
}

// A fixed-column field has no room for the exponent letter of a three-digit
// exponent; the engine reads back what it wrote.
TEST(EarthPressureReadBack, ReadsTheThreeDigitExponentsOfItsOwnFields) {
  StateWithText t(1, 10, 2);
  t.state.freeHeight = 100;
  t.state.pressureWidth = 1;
  // The fields put the exponent sign straight after the mantissa with no letter. They must read
  // back as 0.534e-320, which is below the normal double range, and as -0.572e306, and both are
  // compared exactly.
  std::istringstream file(
      "2\n     0.000E+00    0.534-320    0.534-320    0.000E+00\n"
      "     0.100E+01   -0.572+306   -0.572+306    0.000E+00\n");
  readBackEarthPressure(t.state, file);
  ASSERT_EQ(t.state.pressure.size(), 2u);
  EXPECT_EQ(t.state.pressure[0].soilPart, 0.534e-320);
  EXPECT_EQ(t.state.pressure[1].soilPart, -0.572e306);
  // With width 1 and a free height of 100 below depth 1, the last net pressure equals the column
  // value unchanged.
  EXPECT_EQ(t.state.lastNetPressure, -0.572e306);
}

// A damaged value is reported against the input lines the pressure came
// from; the work file's name and lines mean nothing to the user.
TEST(EarthPressureReadBack, MessagesNameTheInputLinesNotTheWorkFile) {
  StateWithText t(1, 10, 2);
  // These two line numbers appear in the message in place of any scratch-file position; the point
  // is numbered from 1 and the damaged field is quoted as read.
  t.state.soilFirstLine = 12;
  t.state.soilLastLine = 20;
  std::istringstream file("1\n 0.100E+01 0.1x00E+01 0 0\n");
  try {
    readBackEarthPressure(t.state, file);
    FAIL() << "the damaged value was read";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(),
                 "ERROR STOP -- EARTH PRESSURE GENERATED FROM INPUT DATA LINES 12 TO 20: POINT 1: '0.1x00E+01' IS "
                 "NOT A NUMBER");
  }
}

TEST(EarthPressureLoads, LoadsInterpolateDownToTheDepthLimit) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;  // depth, net load per station
    std::vector<double> loads;                      // Q at stations 0 to 12
  };
  // Between points the load is linear in depth; in the first case that is 10 per unit, so station
  // 5 gets 50. Station 10 lies past the last point at 9.9 and is expected at 90, not 99, and
  // stations 11 and 12 get nothing in every case.
  const Case cases[] = {
      {"last point at 9.9 h", {{0, 0}, {9.9, 99}}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 0, 0}},
      {"beyond the last point the load repeats",
       {{0, 0}, {4.5, 45}, {10.4, 45}},
       {0, 10, 20, 30, 40, 45, 45, 45, 45, 45, 45, 0, 0}},
      {"nothing above the first point", {{3.5, 35}, {6, 60}}, {0, 0, 0, 0, 40, 50, 60, 0, 0, 0, 0, 0, 0}},
      {"first point exactly at a station", {{3, 30}, {6, 60}}, {0, 0, 0, 30, 40, 50, 60, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Twelve stations of length 1, numbered 0 to 12, so station j lies at depth j.
    StateWithText t(1, 12, 1);
    t.state.earthPressureMode = 1;
    // Each load goes in as both the second and the third field, with the fourth field zero.
    for (const auto& [depth, load] : c.points) t.state.pressure.push_back({depth, load, load, 0});
    applyEarthPressureLoads(t.state);
    for (int j = 0; j <= 12; ++j) EXPECT_NEAR(t.state.wall.Q[j], c.loads[j], 1e-9) << c.name << " station " << j;
  }
}

// Builds one generated set: a line with the depth and a point count of 34, then one row per point
// holding i, 10i and 0.01i.
std::string generatedSet(double depth) {
  std::ostringstream text;
  text << depth << " 34\n";
  for (int i = 1; i <= 34; ++i) text << i << " " << 10 * i << " " << 0.01 * i << "\n";
  return text.str();
}

TEST(CurveReadBack, GeneratedSetsAreAssembledAndPlottedWithTheirDepth) {
  // Unit system 2 with increments of 0.5: depth 2.25 is 4.5 increments and is expected at station
  // 5, and depth 3.0 at station 6.
  StateWithText t(2, 20, 0.5);
  std::istringstream file("2\n" + generatedSet(2.25) + generatedSet(3.0));
  readBackCurves(t.state, file);
  const auto& sets = t.state.wall.curveSets;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].station, 5);  // 4.5 rounds away from zero
  EXPECT_EQ(sets[1].station, 6);
  // The 34 input points come back as 33 and in mirrored order. Index 16 holds -0.18, which is
  // input point 18's third column negated, and the first plotted row is -0.34 and 340, taken from
  // point 34.
  EXPECT_EQ(sets[0].pointCount, 33);
  EXPECT_DOUBLE_EQ(sets[0].curveY[16], -0.18);  // point 17 is input point 18 mirrored
  const auto plot = testing::splitLines(t.plot.str());
  // The plot starts with one count line, then for each set a header of depth and point count
  // followed by its 33 rows.
  ASSERT_EQ(plot.size(), 1u + 2 * 34);
  EXPECT_EQ(plot[0], "2 2");
  EXPECT_EQ(plot[1], "       2.25    33");
  EXPECT_EQ(plot[2], "-0.34 340");
}

TEST(CurveReadBack, ExternalSetsComeFirstAsRead) {
  // The external set keeps its station as given, 4 here, without dividing by the increment length
  // 12. Its second column becomes curveP and its third becomes curveY.
  StateWithText t(1, 20, 12);
  t.state.externalCurveCount = 1;
  std::istringstream file("2\n4 3\n1 100 -1\n2 0 0\n3 -100 1\n" + generatedSet(60));
  readBackCurves(t.state, file);
  const auto& sets = t.state.wall.curveSets;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].station, 4);
  EXPECT_EQ(sets[0].continuation, 0);
  EXPECT_EQ(sets[0].pointCount, 3);
  EXPECT_DOUBLE_EQ(sets[0].curveY[0], -1);
  EXPECT_DOUBLE_EQ(sets[0].curveP[0], 100);
  EXPECT_EQ(sets[1].continuation, 1);
  const auto plot = testing::splitLines(t.plot.str());
  EXPECT_EQ(plot[0], "1 2");
  EXPECT_EQ(plot[1], "4 3");
  EXPECT_EQ(plot[5], "5 33");
}

TEST(CurveReadBack, StorageAndDamagedFilesStopTheBlock) {
  // Each text must stop the read: a set count of 401; a count of 64 with nothing after it; a
  // 20-point set header with no rows; a count with no set; a negative count; and a non-numeric
  // field. No message may name SOILDATA.
  const char* const files[] = {"401\n", "64\n", "1\n1.0 20\n", "1\n", "-1\n", "1\n1.0 34\n1 2 x\n"};
  for (const char* text : files) {
    StateWithText t(1, 20, 12);
    std::istringstream file(text);
    try {
      readBackCurves(t.state, file);
      ADD_FAILURE() << "no stop for " << text;
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(std::string(stop.what()).find("SOILDATA"), std::string::npos) << stop.what();
    }
  }
}

TEST(CurveReadBack, ReadsTheThreeDigitExponentsOfItsOwnFields) {
  StateWithText t(1, 20, 12);
  std::string set = "60 34\n";
  // Every row uses the sign-exponent field form, and the read must accept all 34 rows and assemble
  // the one set.
  for (int i = 1; i <= 34; ++i) set += "    " + std::to_string(i) + "  0.534-320 -0.572+306\n";
  std::istringstream file("1\n" + set);
  readBackCurves(t.state, file);
  ASSERT_EQ(t.state.wall.curveSets.size(), 1u);
}

}  // namespace
}  // namespace dorvik
