// The report sections of the earth-pressure step, character by character.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/pressure/PressureTestSoil.h"

namespace dorvik {
namespace {

using testing::generate;
using testing::inputFor;
using testing::soilBlock;

std::string fixture(const std::string& name) {
  std::ifstream file(std::string(DORVIK_SOURCE_DIR) + "/tests/fixtures/pressure/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Sand 0 to 240 in, 0.07 pci, 30 degrees; H = 120 in, water table at 60 in,
// 1 psi on the surface. Hand values: tops 0, 60, 120; SIGV 1, 1 + 60 x 0.07 =
// 5.2, 5.2 + 4.2 - 60 x 0.036 = 7.24; PA1 = 1/3 x 60 = 20 and 5.2/3 x 60 =
// 104; PA2 = 3600 x 0.07/2 /3 = 42 and 3600 x 0.034/2 /3 = 20.4;
// PW2 = 3600 x 0.036/2 = 64.8.
TEST(EarthPressureReport, SandWithWaterTableInEnglishUnits) {
  SoilBlock soil = soilBlock(120.0);
  soil.waterDepthBackfill = 60.0;
  soil.waterDepthExcavation = 200.0;
  soil.topSurcharge = 1.0;
  soil.layers = {testing::sand(240.0, 0.07, 30.0)};
  const auto out = generate(inputFor(soil, 240.0));
  EXPECT_EQ(out.report, fixture("sand-water-table-english.txt"));
  EXPECT_EQ(out.notes, "");
  EXPECT_EQ(out.console, "");
  EXPECT_NEAR(out.result.backfillStressAtExcavation, 7.24, 1e-12);
}

TEST(EarthPressureReport, SurchargeRowsAndSiHeadings) {
  SoilBlock soil = soilBlock(3.0);
  soil.layers = {testing::sand(6.0, 18.0, 30.0)};
  soil.surcharges = {{1, 10.0, 0.5, 0.0}, {2, 5.0, 1.5, 0.0}, {3, 20.0, 2.0, 1.0}, {7, 1.0, 1.0, 1.0}};
  const auto out = generate(inputFor(soil, 6.0, 2));
  const std::string expectedSurcharges =
      "      UNIFORM SURFACE PRESSURE     = 0.000E+00  KN/ M**2\n"
      "      SURCHARGE LOADING NO.        =          1\n"
      "      POINT LOAD                   =  0.100E+02  KN\n"
      "      HORIZONTAL DISTANCE BETWEEN  =  0.500E+00  M\n"
      "      THE WALL AND SURCHARGE\n"
      "      SURCHARGE LOADING NO.        =          2\n"
      "      LINE LOAD                    =  0.500E+01  KN/ M\n"
      "      HORIZONTAL DISTANCE BETWEEN  =  0.150E+01  M\n"
      "      THE WALL AND SURCHARGE\n"
      "      SURCHARGE LOADING NO.        =          3\n"
      "      STRIP LOAD                   =  0.200E+02  KN/ M**2\n"
      "      WIDTH OF THE STRIP LOAD      =  0.100E+01  M\n"
      "      HORIZONTAL DISTANCE BETWEEN  =  0.200E+01  M\n"
      "      WALL AND MIDDLE OF STRIP WIDTH\n"
      "\n\n";
  EXPECT_NE(out.report.find(expectedSurcharges), std::string::npos) << out.report;
  EXPECT_NE(out.report.find("      UNIT WEIGHT OF WATER                   =  0.981E+01  KN/ M**3  \n"),
            std::string::npos);
  EXPECT_NE(out.report.find("       NO.      M        kPa     DEG   kN/M^3    T OR F    M \n"
                            "         1      3.0        0.0  30.0   18.000     T      0.00\n"),
            std::string::npos);
  EXPECT_NE(out.report.find(std::string(18, ' ') + "M" + std::string(24, ' ') + "KN/ M**2\n"), std::string::npos);
}

TEST(EarthPressureReport, GenericUnitsHaveNoSoilColumnHeading) {
  SoilBlock soil = soilBlock(10.0);
  soil.layers = {testing::sand(20.0, 0.1, 30.0)};
  const auto out = generate(inputFor(soil, 20.0, 3));
  EXPECT_NE(out.report.find("      **************************************************\n"
                            "         1     10.0        0.0  30.0    0.100     T      0.00\n"),
            std::string::npos);
  EXPECT_EQ(out.report.find("TOTAL UNIT"), std::string::npos);
  EXPECT_NE(out.report.find("= 0.000E+00   F/ L**2\n"), std::string::npos);
}

// The water section is written when the water table lies above the
// excavation level, and with its heading only when no layer reaches it.
TEST(EarthPressureReport, WaterSectionOnlyWhenTheTableIsAboveTheExcavation) {
  const std::string heading =
      "      *      ACTIVE WATER PRESSURE OF EACH LAYER       *\n"
      "      **************************************************\n"
      "       LAYER    PW1     Z1       PW2     Z2\n"
      "        NO\n";
  struct Case {
    double waterDepth;
    bool section;
    const char* rows;
  } cases[] = {
      {1000.0, true, ""},  // deeper than every layer
      {120.0, false, ""},  // at the excavation level
      {200.0, false, ""},
      // at the surface: layer 1 (0 to 120) is under water from its top:
      // PW1 = 0, PW2 = 120^2 x 0.036/2 = 259.2
      {0.0, true, "       1       0.00  60.00     259.20  80.00\n"},
  };
  for (const Case& c : cases) {
    SoilBlock soil = soilBlock(120.0);
    soil.waterDepthBackfill = c.waterDepth;
    soil.layers = {testing::sand(240.0, 0.07, 30.0)};
    const std::string report = generate(inputFor(soil, 240.0)).report;
    const std::size_t at = report.find(heading);
    EXPECT_EQ(at != std::string::npos, c.section) << c.waterDepth;
    if (at != std::string::npos) {
      EXPECT_EQ(report.substr(at + heading.size()), c.rows) << c.waterDepth;
    }
  }
}

// PA1 of a layer takes the current surcharge integrated in ten slices,
// pressure at each slice bottom: the legacy single surcharge when the table
// is empty, else the last row of the table. H = 120, sand 0 to 120, QS = 0.
// Point load 1000 lb at 24 in (m = 0.2): sum over n = 0.1..1 of
// 12 x 0.28 x 1000 n^2 / (120^2 (0.16 + n^2)^3) = 6.63. Strip of 2 psi,
// 20 in wide, middle at 30 in: 23.26 with the coefficient 0.6366.
// PA2 = 120^2 x 0.07/2 / 3 = 168.
TEST(EarthPressureReport, LayerForceTakesTheCurrentSurcharge) {
  struct Case {
    const char* name;
    std::vector<Surcharge> table;
    const char* pa1;
  } cases[] = {
      {"legacy point load", {}, "       6.63"},
      {"table strip replaces the legacy load", {{3, 2.0, 30.0, 20.0}}, "      23.26"},
      {"unknown type leaves the legacy load", {{5, 9.0, 30.0, 20.0}}, "       6.63"},
  };
  for (const Case& c : cases) {
    SoilBlock soil = soilBlock(120.0);
    soil.legacyPointLoad = 1000.0;
    soil.legacyDistance = 24.0;
    soil.surcharges = c.table;
    soil.layers = {testing::sand(120.0, 0.07, 30.0), testing::sand(240.0, 0.07, 30.0)};
    const std::string report = generate(inputFor(soil, 240.0)).report;
    EXPECT_NE(report.find(std::string("\n       1") + c.pa1 + "  60.00     168.00  80.00"), std::string::npos)
        << c.name << "\n"
        << report;
  }
}

// Clay 0 to 60 in with 2 psi cohesion above H = 60: the top is in tension.
// a = 2 c TA - SIGV(1) KA = 4, b = SIGV(2) KA - 2 c TA = 4.2 - 4 = 0.2,
// ZC = 0.2 x 60 / 4.2 = 2.857, PA4 = ZC b / 2 = 0.286, Z3 = 60 - ZC/3 = 59.05.
TEST(EarthPressureReport, CohesionAboveOverburdenLeavesOnlyTheBottomTriangle) {
  SoilBlock soil = soilBlock(60.0);
  soil.layers = {testing::clay(60.0, 0.07, 2.0), testing::sand(200.0, 0.07, 30.0)};
  const auto out = generate(inputFor(soil, 200.0));
  EXPECT_NE(out.report.find("\n       1       0.00  30.00       0.00  40.00       0.00  59.05       0.29\n"),
            std::string::npos)
      << out.report;
  EXPECT_EQ(out.report.find("Net active pressure is negative."), std::string::npos);
}

TEST(EarthPressureReport, NetActivePressureBelowZeroIsReported) {
  SoilBlock soil = soilBlock(60.0);
  soil.layers = {testing::clay(60.0, 0.07, 10.0), testing::sand(200.0, 0.07, 30.0)};
  const auto out = generate(inputFor(soil, 200.0));
  const std::string message = "\n\n     Net active pressure is negative.\n\n";
  EXPECT_EQ(out.console, message);
  EXPECT_EQ(out.report.substr(out.report.size() - message.size()), message);
}

// The slope warning goes to the notes and the report once per layer above
// the excavation level; a slope flatter than the friction angle warns not.
TEST(EarthPressureReport, SteepBackfillSlopeWarnsPerLayerAboveExcavation) {
  const std::string warning =
      "\n\n**** WARNING ******\n"
      "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n";
  struct Case {
    double slope;
    std::size_t warnings;
  } cases[] = {{35.0, 2}, {-35.0, 2}, {20.0, 0}, {0.0, 0}};
  for (const Case& c : cases) {
    SoilBlock soil = soilBlock(120.0);
    soil.waterDepthBackfill = 60.0;
    soil.backfillSlope = c.slope;
    soil.layers = {testing::sand(240.0, 0.07, 30.0)};
    const auto out = generate(inputFor(soil, 240.0));
    EXPECT_EQ(occurrences(out.notes, warning), c.warnings) << c.slope;
    EXPECT_EQ(occurrences(out.report, warning), c.warnings) << c.slope;
  }
}

// KO = 0.5 in a clay: the table shows the computed KA (1 for phi 0) and the
// user value; the pressure uses 0.5 without the cohesion term.
TEST(EarthPressureReport, UserCoefficientReplacesComputedOneAfterItIsShown) {
  SoilBlock soil = soilBlock(60.0);
  soil.layers = {testing::clay(120.0, 0.07, 3.0, 0.5)};
  const auto out = generate(inputFor(soil, 120.0));
  EXPECT_NE(out.report.find("           1          0.100E+01         0.100E+01         0.500E+00\n"),
            std::string::npos);
  // point 11 at 10 in: 0.5 x 0.07 x 10 = 0.35 (cohesion 3 psi would make it tensile)
  EXPECT_NEAR(out.result.points[10].net, 0.35, 1e-12);
  // PA1 = 0, PA2 = 3600 x 0.035 x 0.5 = 63
  EXPECT_NE(out.report.find("\n       1       0.00  30.00      63.00  40.00       0.00  -0.00       0.00\n"),
            std::string::npos);
}

}  // namespace
}  // namespace dorvik
