// Arbitrary soil data end in curves or in an error stop, never in a crash or
// in a value that is not a number.
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "CurveTestSupport.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// Each of the 400 runs builds a random soil block and curve input that mixes edge values with
// uniform draws. A run passes if it returns curves whose 17 points per side are finite and whose
// file keeps the fixed layout, or if it throws ErrorStop. In both cases the report must hold no
// NaN or Inf text.
TEST(RandomSoilData, GiveFiniteCurvesOrAnErrorStop) {
  // A fixed seed makes the runs repeat exactly, so the run number printed by a failed assertion
  // names the same data next time.
  std::mt19937 random(20261212);
  // Every entry of the list is evaluated before pick is called, so a uniform(...) entry advances
  // the generator even when it is not chosen.
  const auto pick = [&](std::initializer_list<double> values) {
    std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
    return *(values.begin() + index(random));
  };
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  // All runs share one directory, so each curve file replaces the last one; its lines are read
  // back before the next run.
  const std::string directory = test::freshDirectory("random");
  int generated = 0;
  for (int run = 0; run < 400; ++run) {
    SoilBlock soil;
    soil.freeHeight = pick({0, 0.5, 120, uniform(0, 300)});
    soil.activeWidth = pick({0, 24, 48, 96, uniform(0, 100)});
    soil.pyWidth = pick({0, 24, 1e-9, uniform(0, 50)});
    soil.waterDepthBackfill = pick({-10, 0, soil.freeHeight, 240, uniform(0, 800)});
    // Truncating uniform(0, 12) gives 0 to 11 layers, so some blocks have no layer at all.
    const int layerCount = static_cast<int>(uniform(0, 12));
    double bottom = 0;
    for (int k = 0; k < layerCount; ++k) {
      // Increments from uniform(-20, 200) can be negative, so bottom depths may go back up.
      // Increments of 0.05 or 0.15 give layers thinner than twice a 0.1 offset.
      bottom += pick({0.05, 0.15, 60, uniform(-20, 200)});
      SoilLayer layer;
      layer.type = static_cast<int>(uniform(0, 9));
      layer.bottomDepth = bottom;
      // All six values at the top and bottom are drawn independently, -1 and 1e-12 included.
      for (auto* row : {&layer.top, &layer.bottom})
        for (double& value : *row) value = pick({0, -1, 1e-12, uniform(0, 2), uniform(0, 50), uniform(0, 5000)});
      soil.layers.push_back(layer);
    }
    CurveInput input = test::curveInput(directory);
    // The real draw is below 4, so truncation gives unit system 1, 2 or 3.
    input.unitSystem = static_cast<int>(uniform(1, 4));
    input.incrementLength = pick({0.25, 12, uniform(0.01, 20)});
    input.incrementCount = static_cast<int>(uniform(1, 80));
    input.backfillStressAtExcavation = pick({0, 5, uniform(-10, 100)});
    // About three runs in ten get a modification table: one random row above a fixed row at depth
    // 400.
    if (uniform(0, 1) < 0.3) input.modifications = {{uniform(0, 300), uniform(0, 2), uniform(0, 2)}, {400, 1, 1}};
    std::ostringstream report, console;
    try {
      const CurveGenerationResult result = generatePyCurves(soil, input, report, console);
      // The final check needs more than 50 such runs, so stopping on every input cannot pass.
      ++generated;
      for (const GeneratedCurve& curve : result.curves)
        for (int i = 0; i < 17; ++i)
          ASSERT_TRUE(std::isfinite(curve.excavationSide[i].p) && std::isfinite(curve.backfillSide[i].p) &&
                      std::isfinite(curve.excavationSide[i].y) && std::isfinite(curve.backfillSide[i].y))
              << "run " << run;
      const auto lines = test::fileLines(input.curveFilePath);
      // After the first line, each curve takes 35 lines: a header ending in 34, then 34 rows. The
      // check i % 35 == 1 finds each header.
      ASSERT_EQ(lines.size(), 1u + 35 * result.curves.size()) << "run " << run;
      // Each row holds an index and two values of the form 0.dddE±dd, each after a blank or a
      // minus sign.
      const std::regex row(R"(^ *\d+ {1,2}[ -]0\.\d{3}E[+-]\d\d {0,2}[ -]0\.\d{3}E[+-]\d\d$)");
      for (std::size_t i = 1; i < lines.size(); ++i) {
        if (i % 35 == 1)
          ASSERT_TRUE(std::regex_match(lines[i], std::regex(R"(^[0-9.e+-]+ 34$)")))
              << "run " << run << ": " << lines[i];
        else
          ASSERT_TRUE(std::regex_match(lines[i], row)) << "run " << run << ": " << lines[i];
      }
    } catch (const ErrorStop& stop) {
      // An error stop is an accepted outcome, but its message must not contain NaN.
      ASSERT_EQ(std::string(stop.what()).find("NaN"), std::string::npos);
    }
    // This runs after both outcomes, so a report written before a stop is checked too.
    ASSERT_EQ(report.str().find("NaN"), std::string::npos) << "run " << run;
    ASSERT_EQ(report.str().find("Inf"), std::string::npos) << "run " << run;
  }
  EXPECT_GT(generated, 50);
}

}  // namespace
}  // namespace dorvik
