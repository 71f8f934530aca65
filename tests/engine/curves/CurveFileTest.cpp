// The curve file "SOILDATA" and the report sections of the curve step.
#include <gtest/gtest.h>

#include <regex>

#include "CurveTestSupport.h"

namespace dorvik {
namespace {

using test::fileLines;
using test::generate;
using test::soilBlock;
using test::uniformLayer;

// Tests check the SOILDATA curve file and the report text from the curve step, using the test
// helpers to build the soil block, run the step and read the written file back line by line. The
// file starts with the set count, and each set is a header line (depth, row count) followed by its
// rows. A generated curve has 34 rows: 17 for the excavation side, then 17 for the backfill side.
// External sets from the input come before the generated ones and are included in the count.
// Report checks look for whole fixed lines, so column spacing is part of what is tested. kGamma is
// 0.0637 lb/in^3.
constexpr double kGamma = 0.0637;

// Soft clay to 240, sand to 360 and stiff clay without free water to 600, with the excavation at
// 120; the tests below expect 15 curves from this profile.
SoilBlock threeLayers() {
  return soilBlock({uniformLayer(1, 240, {kGamma, 5, 0, 0.01, 0, 0}), uniformLayer(4, 360, {kGamma, 0, 30, 0, 100, 0}),
                    uniformLayer(3, 600, {kGamma, 10, 0, 0.005, 0, 0})});
}

TEST(CurveFile, HoldsTheSetCountThenOneBlockOfThirtyFiveLinesPerCurve) {
  const auto g = generate(threeLayers(), test::curveInput(""), "file3");
  const auto lines = fileLines(g.directory + "/SOILDATA");
  EXPECT_EQ(g.result.setCount, 15);
  // One count line, then 35 lines per set: the header plus 17 rows for each side.
  ASSERT_EQ(lines.size(), 1u + 15 * 35);
  EXPECT_EQ(lines[0], "15");
  // The header depth is measured below the ground surface, so x = 0.1 below the excavation at 120
  // becomes 120.1.
  EXPECT_EQ(lines[1], "120.1 34");
  EXPECT_EQ(lines[36], "150 34");
  // Soft clay at x = 0.1: pu = 360.403, y50 = 0.6; point 2 at y = 0.0048, p = 0.2 x pu / 2.
  EXPECT_EQ(lines[3], "    2  0.360E+02  0.480E-02");
  EXPECT_EQ(lines[19], "    1  0.000E+00  0.000E+00");  // first backfill-side point
  // Each row has a five-column point number, then two E-format values written as 0.ddd, each
  // preceded by a blank or a minus sign.
  const std::regex row(R"(^(    \d|   1\d) [ -]0\.\d{3}E[+-]\d\d [ -]0\.\d{3}E[+-]\d\d$)");
  for (int set = 0; set < 15; ++set) {
    const std::size_t header = 1 + 35 * set;
    EXPECT_TRUE(std::regex_match(lines[header], std::regex(R"(^\d+(\.\d+)? 34$)"))) << lines[header];
    for (std::size_t i = 1; i <= 34; ++i) {
      EXPECT_TRUE(std::regex_match(lines[header + i], row)) << lines[header + i];
      // Numbering restarts for the backfill side: the row at i = 18 gives (18 - 1) % 17 + 1 = 1.
      EXPECT_EQ(std::stoi(lines[header + i].substr(0, 5)), static_cast<int>((i - 1) % 17 + 1));
    }
  }
}

TEST(CurveFile, ExternalSetsComeFirstInFreeFormat) {
  CurveInput input = test::curveInput("");
  // The header shows the depth and 3 points. Each row is "index p y": p comes from the second
  // vector and y from the first, so row 1 is "1 300 -1.5".
  input.externalSets.push_back({40, {-1.5, 0, 0.25}, {300, 0, -75.125}});
  const auto g = generate(soilBlock({uniformLayer(1, 600, {kGamma, 5, 0, 0.01, 0, 0})}), input, "external");
  const auto lines = fileLines(g.directory + "/SOILDATA");
  ASSERT_GE(lines.size(), 5u);
  // One external set plus the five generated curves gives a count of 6.
  EXPECT_EQ(lines[0], "6");
  EXPECT_EQ(lines[1], "40 3");
  EXPECT_EQ(lines[2], "1 300 -1.5");
  EXPECT_EQ(lines[3], "2 0 0");
  EXPECT_EQ(lines[4], "3 -75.125 0.25");
  EXPECT_EQ(lines[5], "120.1 34");
  // 1 count line + 4 external lines + 5 generated blocks of 35 lines.
  EXPECT_EQ(lines.size(), 5u + 5 * 35);
}

TEST(CurveFile, RowLayoutsOfSiltAndStrongRock) {
  const auto silt =
      generate(soilBlock({uniformLayer(5, 600, {kGamma, 10, 30, 0.01, 40, 0})}), test::curveInput(""), "siltrows");
  const auto siltLines = fileLines(silt.directory + "/SOILDATA");
  // Silt rows keep two blanks before each value, like the soft clay rows.
  EXPECT_TRUE(std::regex_match(siltLines[3], std::regex(R"(^    2  [ -]0\.\d{3}E[+-]\d\d  [ -]0\.\d{3}E[+-]\d\d$)")))
      << siltLines[3];
  const auto rock =
      generate(soilBlock({uniformLayer(6, 600, {kGamma, 2000, 0, 0, 0, 0})}), test::curveInput(""), "rockrows");
  // (1X,2E10.3): p and y follow each other without a separating blank of their own.
  EXPECT_EQ(fileLines(rock.directory + "/SOILDATA")[3], "    2  0.768E+04 0.384E-02");
}

TEST(CurveFile, ThinLayersGetOneCurveAndTheCountMatchesTheSetsWritten) {
  // A 0.15 in layer between two thick ones, and a sliver of 0.05 in above the
  // cut two increments below the tip (depth limit 624).
  SoilBlock soil = soilBlock(
      {uniformLayer(1, 240, {kGamma, 5, 0, 0.01, 0, 0}), uniformLayer(3, 240.15, {kGamma, 10, 0, 0.005, 0, 0}),
       uniformLayer(1, 623.95, {kGamma, 5, 0, 0.01, 0, 0}), uniformLayer(4, 800, {kGamma, 0, 30, 0, 100, 0})});
  const auto g = generate(soil, test::curveInput(""), "thin");
  const auto lines = fileLines(g.directory + "/SOILDATA");
  // Each thin slice gets a single curve, so the count is 5 + 1 + 5 + 1 = 12.
  EXPECT_EQ(g.result.setCount, 12);
  EXPECT_EQ(lines[0], "12");
  EXPECT_EQ(lines.size(), 1u + 12 * 35);
  ASSERT_EQ(g.result.curves.size(), 12u);
  // The single curve sits midway in the slice: (240 + 240.15)/2 = 240.075.
  EXPECT_NEAR(g.result.curves[5].depth, 240.075, 1e-9);
  // (623.95 + 624)/2 = 623.975; this curve is numbered in the deepest layer, not the sliver above
  // it.
  EXPECT_NEAR(g.result.curves[11].depth, 623.975, 1e-9);
  EXPECT_EQ(g.result.curves[11].layer, 4);
}

TEST(CurveReport, EchoesTheProfileAndTheCurveBlocks) {
  CurveInput input = test::curveInput("");
  // Each entry is depth, p-factor and y-factor; curves between two entries get values interpolated
  // along depth.
  input.modifications = {{150, 0.8, 1.0}, {300, 0.6, 1.5}};
  const auto g = generate(threeLayers(), input, "report");
  const std::string& r = g.report;
  const char* const expectedLines[] = {
      "      *        SOIL LAYERS AND STRENGTH DATA           *\n",
      "      X AT THE SURFACE OF EXCAVATION SIDE     =     120.00 IN\n",
      "      3 LAYER(S) OF SOIL\n",
      "      LAYER  2\n      THE SOIL IS A SAND\n",
      "      LAYER  3\n      THE SOIL IS A STIFF CLAY ABOVE THE WATER TABLE\n",
      "      DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH\n       6 POINTS\n",
      "       240.0000     0.6370D-01\n",
      "      DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH\n       6 POINTS\n",
      "         240.00   0.0000D+00       30.000          -----\n",
      "         600.00   0.1000D+02        0.000     0.5000D-02\n",
      "      REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS\n",
      "      DEPTH     P-FACTOR     Y-FACTOR        \n",
      "             150.00      0.80        1.00\n",
      "      P-Y CURVES DATA\n",
      "     AT THE EXCAVATION SIDE\n",
      "         DEPTH BELOW GS      DIAM        C      GAMMA AVG      E50\n",
      "              0.10          24.000 0.5000D+01 0.6370D-01   0.1000D-01\n",
      "                                     Y,IN             P,LBS/IN\n",
      "                                    0.005              36.040\n",
      // Curve at 150: p-multiplier 0.8, y-multiplier 1.0.
      "                      P-Multiplier =  0.800E+00 Y-Multiplier =  0.100E+01\n",
      // Sand curve at 240.1, between the rows: 0.8 - 0.2 x 90.1/150 and 1 + 0.5 x 90.1/150.
      "          DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A    B     PCT       PCD\n",
      "                      P-Multiplier =  0.680E+00 Y-Multiplier =  0.130E+01\n",
      "                                      Y                   P\n",
  };
  for (const char* line : expectedLines) EXPECT_NE(r.find(line), std::string::npos) << line;
  // Only the read notice reaches the console when no warning is raised.
  EXPECT_EQ(g.console, " READ SOIL DATA....\n");
  // Every curve has a block for each side.
  std::size_t count = 0;
  for (std::size_t at = r.find("AT THE BACKFILL SIDE"); at != std::string::npos;
       at = r.find("AT THE BACKFILL SIDE", at + 1))
    ++count;
  // Every one of the 15 curves has exactly one backfill-side header.
  EXPECT_EQ(count, 15u);
}

TEST(CurveReport, SiUnitsLabelTheColumnsInMetresAndKilonewtons) {
  SoilBlock soil = soilBlock({uniformLayer(1, 10, {17, 20, 0, 0.01, 0, 0})});
  soil.freeHeight = 3;
  soil.activeWidth = 2;
  soil.pyWidth = 0.6;
  CurveInput input = test::curveInput("");
  // Unit system 2 switches the labels to metres and kilonewtons; the increment length and count
  // are given in those units too.
  input.unitSystem = 2;
  input.incrementLength = 0.25;
  input.incrementCount = 40;
  const auto g = generate(soil, input, "si");
  EXPECT_NE(g.report.find("X AT THE SURFACE OF EXCAVATION SIDE     =       3.00 M\n"), std::string::npos);
  EXPECT_NE(g.report.find("            X,M      WEIGHT,KN/M**3\n"), std::string::npos);
  EXPECT_NE(g.report.find("                                     Y,M             P,KN/M\n"), std::string::npos);
  ASSERT_FALSE(g.result.curves.empty());
  EXPECT_DOUBLE_EQ(g.result.curves.front().depth, 3.01);  // curve offset 0.01 m
}

}  // namespace
}  // namespace dorvik
