// How a block's iteration ends, as `dorvik run` reports it: curves left
// behind, the deflection limit, the iteration limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DorvikProcess.h"
#include "gui/run/RunOutcome.h"

namespace e2e {
namespace {

// A wall of 20 increments (generic units, EI 1000), clamped at the tip by a
// specified deflection and slope of 0, with a top load and one p-y curve set
// at the top station.
std::string clampedWallWithTopCurve(double load, double maxDeflection, const char* curvePoints) {
  auto text = [](double v) { return std::to_string(v); };
  return "Clamped wall with a spring at the top\r\n"
         "3 1\t1\t0\t0\t1 1 1 0 0\r\n"
         "20 1\t" +
         text(maxDeflection) +
         "\t1E-6\t1\t1\r\n"
         "3\t20\t0\t0\r\n"
         "0\t20\t1\t1000\r\n"
         "1\r\n1\t0\t0\t" +
         text(load) +
         "\t0\t0\r\n"
         "0\r\n"
         "0\t3\t1\t1\r\n" +
         curvePoints + "0\r\n";
}

// Resistance 1 per unit deflection up to a peak of 1 at a deflection of 1,
// then falling by 0.5 per unit: loads above about 1.375 exceed what the wall
// and the soil can carry together.
const char* const kPeakedCurve = "-10\t10\r\n1\t-1\r\n10\t3.5\r\n";
// A curve that ends at a deflection of 0.1.
const char* const kShortCurve = "-0.1\t0.1\r\n0\t0\r\n0.1\t-0.1\r\n";

struct Case {
  const char* name;
  std::string project;
  int iterations;  // 0: any
  bool closed;
  const char* warning;      // a warning that must be printed, or empty
  const char* monitorText;  // text the run notes must hold, or empty
};

TEST(IterationOutcome, ReportedAsTheRunEnds) {
  const Case cases[] = {
      {"below the peak", clampedWallWithTopCurve(1.3, 100, kPeakedCurve), 2, true, "", ""},
      // The linearised soil jumps between the two sides of the peak forever.
      {"beyond the peak", clampedWallWithTopCurve(1.4, 100, kPeakedCurve), 100, false,
       "SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE", ""},
      {"off the curve", clampedWallWithTopCurve(1.0, 100, kShortCurve), 0, true, "DEFLECTION OFF Q - W CURVES",
       "       YES  "},
      // Stopped in the first iteration, which moved every station from 0.
      {"deflection limit", clampedWallWithTopCurve(1.0, 0.01, kShortCurve), 1, false,
       "MAX ALLOWABLE DEFLECTION EXCEEDED AT ***", ""},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    writeFile(folder / "wall.dv5d", c.project);
    const CommandResult run = runDorvik({"run", "wall.dv5d"}, folder.path());
    // A solution that did not close is no answer to build on.
    ASSERT_EQ(run.exitStatus, c.closed ? 0 : 1) << c.name << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find(c.closed ? "wall.dv5d: analysed" : "wall.dv5d: not closed"), std::string::npos)
        << c.name << "\n"
        << run.out;
    const auto summary = dorvik::ReadRunOutcome(readFile(folder / "wall.dv5o"), readFile(folder / "wall.dv5p"));
    ASSERT_EQ(summary.blocks.size(), 1u) << c.name;
    const auto& block = summary.blocks[0];
    if (c.iterations) {
      EXPECT_EQ(block.iterations, c.iterations) << c.name;
    }
    EXPECT_EQ(block.closed, c.closed) << c.name;
    if (*c.warning) {
      const bool found = std::any_of(block.warnings.begin(), block.warnings.end(),
                                     [&](const std::string& w) { return w.find(c.warning) == 0; });
      EXPECT_TRUE(found) << c.name << "\n" << run.out;
      EXPECT_NE(run.out.find(std::string("warning: ") + c.warning), std::string::npos) << run.out;
    } else {
      EXPECT_TRUE(block.warnings.empty()) << c.name << "\n" << run.out;
    }
    if (*c.monitorText) {
      EXPECT_NE(readFile(folder / "wall.dv5r").find(c.monitorText), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace e2e
