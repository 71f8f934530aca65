// Inputs that end the block with a message instead of a wrong pressure.
#include <gtest/gtest.h>

#include <functional>

#include "engine/run/ErrorStop.h"
#include "tests/engine/pressure/PressureTestSoil.h"

namespace dorvik {
namespace {

using testing::sand;
using testing::soilBlock;

// Each case holds its name, the change applied to the base soil and input, and the prefix the
// ErrorStop message must start with.
struct StopCase {
  const char* name;
  std::function<void(SoilBlock&, EarthPressureInput&)> change;
  const char* messageStart;
  bool afterEcho;  // the data echo is in the report before the stop
};

TEST(EarthPressureStops, EachEndsTheBlockWithItsMessage) {
  const StopCase cases[] = {
      {"profile ends at the excavation level",
       [](SoilBlock& s, EarthPressureInput&) { s.layers = {sand(120.0, 0.07, 30.0)}; },
       "ERROR STOP -- NO SOIL LAYER AT THE EXCAVATION LEVEL", true},
      {"profile ends above the wall tip",
       [](SoilBlock& s, EarthPressureInput&) { s.layers = {sand(200.0, 0.07, 30.0)}; },
       "ERROR STOP -- THE SOIL LAYERS END ABOVE THE TIP OF THE WALL", true},
      {"negative backfill water depth", [](SoilBlock& s, EarthPressureInput&) { s.waterDepthBackfill = -1.0; },
       "ERROR STOP -- NEGATIVE DEPTH TO THE WATER TABLE AT BACKFILL", false},
      {"negative excavation water depth", [](SoilBlock& s, EarthPressureInput&) { s.waterDepthExcavation = -0.5; },
       "ERROR STOP -- NEGATIVE DEPTH TO THE WATER TABLE AT EXCAVATION", false},
      {"negative free height", [](SoilBlock& s, EarthPressureInput&) { s.freeHeight = -10.0; },
       "ERROR STOP -- NEGATIVE FREE HEIGHT OF WALL", false},
      {"more than ten layers",
       [](SoilBlock& s, EarthPressureInput&) {
         // Eleven layers with bottoms 24 to 264 in exceed the ten-layer limit; this stop comes
         // before the data echo.
         s.layers.clear();
         for (int i = 1; i <= 11; ++i) s.layers.push_back(sand(24.0 * i, 0.07, 30.0));
       },
       "TOO MUCH DATA FOR AVAILABLE STORAGE", false},
      {"more than 2000 points",
       [](SoilBlock& s, EarthPressureInput& in) {
         // A 3000 in wall at one point per inch needs more than 2000 points.
         s.layers = {sand(3000.0, 0.07, 30.0)};
         in.wallLength = 3000.0;
       },
       "TOO MUCH DATA FOR AVAILABLE STORAGE", true},
      {"absurdly thick layer", [](SoilBlock& s, EarthPressureInput&) { s.layers = {sand(1.0E300, 0.07, 30.0)}; },
       "TOO MUCH DATA FOR AVAILABLE STORAGE", true},
      {"trapezoid without support", [](SoilBlock&, EarthPressureInput& in) { in.earthPressureMode = 3; },
       "ERROR STOP -- THE TRAPEZOIDAL DISTRIBUTION NEEDS A TIEBACK OR SUPPORT ABOVE THE EXCAVATION LEVEL", true},
      {"trapezoid with its only support below the excavation",
       [](SoilBlock&, EarthPressureInput& in) {
         // Mode 3 is the trapezoidal distribution; its single support row sits at 200 in, below
         // the excavation level of 120.
         in.earthPressureMode = 3;
         in.supportRowCount = 1;
         in.tiebackTopDepth = in.tiebackBottomDepth = 200.0;
       },
       "ERROR STOP -- THE TRAPEZOIDAL DISTRIBUTION NEEDS A TIEBACK OR SUPPORT ABOVE THE EXCAVATION LEVEL", true},
      {"trapezoid with zero free height",
       [](SoilBlock& s, EarthPressureInput& in) {
         s.freeHeight = 0.0;
         in.earthPressureMode = 3;
         in.supportRowCount = 1;
       },
       "ERROR STOP -- FREE HEIGHT OF WALL IS ZERO", true},
      {"point surcharge with zero free height",
       [](SoilBlock& s, EarthPressureInput& in) {
         // The free height is zeroed on both the soil and the input, since a point surcharge is
         // what makes the zero height a stop.
         s.freeHeight = 0.0;
         in.freeHeight = 0.0;
         s.surcharges = {{1, 1000.0, 10.0, 0.0}};
       },
       "ERROR STOP -- FREE HEIGHT OF WALL IS ZERO", true},
      {"non-finite pressure from overflowing data",
       [](SoilBlock& s, EarthPressureInput&) { s.layers = {sand(240.0, 1.0E308, 30.0)}; },
       "ERROR STOP -- EARTH PRESSURE: ", true},
  };
  // Every case starts from the same base: H 120 in, sand to 240 in, 240 in wall.
  for (const StopCase& c : cases) {
    SoilBlock soil = soilBlock(120.0);
    soil.layers = {sand(240.0, 0.07, 30.0)};
    EarthPressureInput input = testing::inputFor(soil, 240.0);
    c.change(soil, input);
    std::ostringstream report, notes, console;
    try {
      generateEarthPressure(input, report, notes, console);
      // Returning normally means the change was not caught, so the case fails.
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const ErrorStop& stop) {
      // rfind with position 0 checks that the message starts with the prefix; the overflow case
      // fixes only its prefix.
      EXPECT_EQ(std::string(stop.what()).rfind(c.messageStart, 0), 0u) << c.name << ": " << stop.what();
      // "SOIL INFORMATION" marks that the data echo reached the report before the stop.
      EXPECT_EQ(report.str().find("SOIL INFORMATION") != std::string::npos, c.afterEcho) << c.name;
      // Neither a partial report nor a finished one may carry non-finite values into the text.
      EXPECT_EQ(report.str().find("NaN"), std::string::npos) << c.name;
      EXPECT_EQ(report.str().find("Inf"), std::string::npos) << c.name;
    }
  }
  // The unchanged base case runs.
  SoilBlock soil = soilBlock(120.0);
  // The unchanged base must run, so each stop above is caused by its own change.
  soil.layers = {sand(240.0, 0.07, 30.0)};
  EarthPressureInput input = testing::inputFor(soil, 240.0);
  EXPECT_NO_THROW(testing::generate(input));
}

// Zero free height with only a strip surcharge and the triangular
// distribution needs no division by the height: no stop.
TEST(EarthPressureStops, ZeroFreeHeightWithoutPointOrLineLoadRuns) {
  // Zero free height with a strip load and the triangular mode must run without a stop.
  SoilBlock soil = soilBlock(0.0);
  soil.surcharges = {{3, 100.0, 20.0, 10.0}};
  soil.layers = {sand(240.0, 0.07, 30.0)};
  EarthPressureInput input = testing::inputFor(soil, 240.0);
  input.freeHeight = 0.0;
  const auto out = testing::generate(input);
  // A 240 in wall at one point per inch gives 241 points, the surface included. Point 101, at 100
  // in, must get a positive share of the strip load.
  EXPECT_EQ(out.result.pointCount, 241);
  EXPECT_GT(out.result.points[100].surcharge, 0.0);
}

}  // namespace
}  // namespace dorvik
