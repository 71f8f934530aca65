// Input echo, result sections, tieback results, run notes and the curve part
// of the plot data file for a wall in generic units with every table kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/output/Results.h"
#include "engine/run/Run.h"
#include "tests/engine/run/EngineRun.h"

namespace dorvik::testing {
namespace {

// Restraints of all three cases, stiffness rows of kinds 2, 4 and 3, a
// concentrated load with a moment, a tieback and three external curve sets.
const std::string kEchoWall =
    "Echo wall\n"
    "3 3\t3\t0\t0\t1 3 1 0 1\n"
    "10 1\t10\t0.0001\t4\t1\n"
    "1\t0\t0.5\t0\n2\t5\t0\t0.01\n3\t8\t0\t0.02\n"
    "0\t4\t2\t1000\n4\t8\t2\t2000\n8\t10\t1\t3000\n"
    "1\n1\t5\t5\t10\t20\t30\n"
    "0\n"
    "2\t1\t100\t4\t0\t2\t50\n"
    "2\t3\t2\t0.5\n-1\t10\n0\t0\n1\t-10\n"
    "6\t3\t1\t1\n-1\t10\n0\t0\n1\t-10\n"
    "9\t3\t1\t1\n-1\t10\n0\t0\n1\t-10\n"
    "0\n";

// Returns the text with only the first occurrence of `from` replaced. It throws when `from` is
// absent, so a fixture edit that no longer matches stops the test instead of quietly running the
// unchanged project.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture text not found: " + from);
  return text.replace(at, from.size(), to);
}

// Matches whole lines exactly, so leading indentation and trailing padding must agree character
// for character.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives the index of the first exact match, or lines.size() when there is none. Callers therefore
// compare against the size with ASSERT_LT before they index with the result.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Each echoed line below must appear at or after the one before it. indexOf takes the first
// occurrence, so a line that also appears earlier in the report would be matched there.
TEST(InputEcho, EveryTableIsEchoedInItsLayout) {
  // runProject writes the fixture with CR LF line ends and runs it with the default interface
  // number 10.
  const EngineOutput out = runProject(kEchoWall);
  ASSERT_EQ(out.result, kRunPerformed);
  const auto report = out.reportLines();
  const std::vector<std::string> expected = {
      "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  =  3",
      "      INCREMENT LENGTH                                   =     1.000  L",
      "      DEFLECTION CLOSURE TOLERANCE                       = 1.000E-04  L",
      "          STA      CASE       DEFLECTION        SLOPE",
      "            0        1         0.500E+00         NONE",
      "            5        2           NONE         0.100E-01",
      "            8        3         0.000E+00      0.200E-01",
      "     FROM TO CONTD     EI         Q        S'        T         R         P",
      "                     F- L**2       F       F/ L     L-  F    L-  F       F",
      "        0      1  0.100E+04 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00",
      "            8  1  0.200E+04 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00",
      "           10  0  0.300E+04 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00",
      "        5   5  0  0.162E+04 0.100E+02 0.000E+00 0.200E+02 0.000E+00 0.300E+02",
      "        2   2  0  0.125E+04-0.250E+02 0.125E+02 0.000E+00 0.000E+00 0.000E+00",
      "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *",
      "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER'      POINTS     ",
      "        2   2  0          0.200E+01     0.500E+00           3",
      "                      L                   F/ L",
      "                 -0.500E+00           0.200E+02",
      "        6      1          0.100E+01     0.100E+01            3",
      "            9  1          0.100E+01     0.100E+01            3",
  };
  // previous starts at 0 and the check is GE rather than GT, so the first expected line may sit at
  // index 0.
  std::size_t previous = 0;
  for (const std::string& line : expected) {
    const std::size_t at = indexOf(report, line);
    ASSERT_LT(at, report.size()) << "missing: " << line;
    EXPECT_GE(at, previous) << "out of order: " << line;
    previous = at;
  }
  // Generic units, empty earth-pressure part, external sets with multiplied points.
  const auto plot = out.plotLines();
  // The first line is the empty earth-pressure part, then "3 3" and one block per curve set: its
  // station and point count, then the points. The set at station 2 has P-multiplier 2 and
  // Y-multiplier 0.5, so the input point (-1, 10) is written as -1 * 0.5 = -0.5 and 10 * 2 = 20.
  const std::vector<std::string> curvePart = {"0", "3 3", "2 3", "-0.5 20", "0 0", "0.5 -20", "6 3"};
  EXPECT_EQ(std::vector<std::string>(plot.begin(), plot.begin() + 7), curvePart);
  // Index 14 follows the three sets of three points each, which fill indices 1 to 13.
  EXPECT_EQ(plot[14], "1 12 3");
}

// The solution rows start six lines below the RESULTS heading, one per station. Station s
// therefore sits at results + 6 + s, and the checks at +11, +14 and +16 are stations 5, 8 and 10.
// The title line three lines above the heading is padded with 61 spaces.
TEST(Results, SolutionTiebacksAndMonitor) {
  const EngineOutput out = runProject(kEchoWall);
  const auto report = out.reportLines();
  const std::size_t results = indexOf(report, "     RESULTS -- ITERATION  2");
  ASSERT_LT(results, report.size());
  EXPECT_EQ(report[results - 3], "      Echo wall" + std::string(61, ' '));
  EXPECT_EQ(report[results + 3],
            "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    NET REACT/STA    EI ");
  EXPECT_EQ(report[results + 4],
            "              L           L                     F- L          F           F         F- L**2");
  // Specified deflection at 0, slopes at 5 and 8, deflection 0 at 8.
  EXPECT_EQ(report[results + 6].substr(0, 36), "     0   0.000E+00   0.500E+00  -0.2");
  // Station 5 carries the specified slope 0.01 of the second restraint row.
  EXPECT_EQ(report[results + 11].substr(30, 12), "   0.100E-01");
  // Station 8 shows the specified deflection 0 and slope 0.02 of the third restraint row.
  EXPECT_EQ(report[results + 14].substr(18, 24), "   0.000E+00   0.200E-01");
  EXPECT_EQ(report[results + 16].substr(0, 6), "    10");
  const std::size_t tiebacks = indexOf(report, "     TIE BACK RESULTS");
  ASSERT_LT(tiebacks, report.size());
  EXPECT_EQ(report[tiebacks + 3], "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK");
  EXPECT_EQ(report[tiebacks + 4], "                       L              F                 F                 F");
  // The tieback at station 2 shows -26.5 per station and -53 per tieback, twice the per-station
  // force.
  EXPECT_EQ(report[tiebacks + 6], "     1      2     0.200E+01      -0.2650E+02      -0.2650E+02      -0.5300E+02");
  const auto notes = out.notesLines();
  // The last of the seven notes lines is the monitor line of iteration 2, the iteration the
  // results heading names.
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_EQ(notes[6], "      2       NO          0   0.293E+00 0.120E+00 0.522E-02-0.516E-01-0.516E-01");
}

// Each case edits one value of kEchoWall. The listed report lines must appear in strictly
// increasing order, and the monitor field at columns 7 to 22 of the last notes line must read as
// given.
TEST(Results, WarningsOfTheIteration) {
  struct Case {
    const char* name;
    std::string project;
    std::vector<std::string> lines;  // in this order
    std::string monitorStart;
  };
  // The first case raises the specified deflection at station 0 from 0.5 to 5. The second lowers
  // the third R3 value from 10 to 0.01, so the allowable-deflection warning already appears at
  // iteration 1. The third sets a negative closure tolerance, which no iteration can meet, so the
  // run goes on to iteration 100.
  const Case cases[] = {
      {"off the curves",
       replaced(kEchoWall, "1\t0\t0.5\t0", "1\t0\t5\t0"),
       {"     ***** DEFLECTION OFF Q - W CURVES *****"},
       "       YES      "},
      {"deflection limit",
       replaced(kEchoWall, "10 1\t10\t", "10 1\t0.01\t"),
       {"     RESULTS -- ITERATION  1", "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   9  *** STATIONS *****",
        "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****"},
       "       NO       "},
      {"iteration limit",
       replaced(kEchoWall, "10 1\t10\t0.0001", "10 1\t10\t-1"),
       {"     RESULTS -- ITERATION100", "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****"},
       "       NO       "},
  };
  for (const Case& c : cases) {
    const EngineOutput out = runProject(c.project);
    const auto report = out.reportLines();
    std::size_t previous = 0;
    for (const std::string& line : c.lines) {
      const std::size_t at = indexOf(report, line);
      ASSERT_LT(at, report.size()) << c.name << ": missing " << line;
      // The check is strictly greater, so the first listed line may not be at index 0 and no two
      // lines may share an index.
      EXPECT_GT(at, previous) << c.name;
      previous = at;
    }
    // Of the three cases, only the one that goes off the curves turns this field to YES.
    EXPECT_EQ(out.notesLines().back().substr(7, 16), c.monitorStart) << c.name;
  }
}

// The curve-set count in the header drops from 3 to 2 and the set at station 6 is removed. The set
// at station 9 then becomes set 2, and its continued range has no later set to close it.
TEST(Results, ContinuedSetThatNoSetClosesIsReported) {
  const std::string project =
      replaced(replaced(kEchoWall, "1 3 1 0 1", "1 2 1 0 1"), "6\t3\t1\t1\n-1\t10\n0\t0\n1\t-10\n", "");
  const EngineOutput out = runProject(project);
  EXPECT_TRUE(
      hasLine(out.reportLines(),
              "     WARNING -- P-Y CURVE SET 2 AT STATION 9 IS NOT APPLIED: NO LATER SET CLOSES ITS CONTINUED RANGE"));
  // The unchanged fixture must produce no warning anywhere in the report.
  EXPECT_EQ(runProject(kEchoWall).report.find("WARNING"), std::string::npos);
}

// Builds a run state by hand instead of reading a project. The report goes into a local string
// buffer so that writeSolutionResults can be called directly.
TEST(Results, CouplesCorrectShearAndReactionAroundTheirStation) {
  RunState state;
  std::stringbuf report;
  state.report.rdbuf(&report);
  state.labels = unitLabelsFor(1);
  state.wall.prepare(20, 2);
  // Each couple is given as a station and a magnitude: 5 at station 10 and 4 at station 0.
  state.wall.couples.push_back({10, 5});
  state.wall.couples.push_back({0, 4});
  writeSolutionResults(state);
  const auto& rows = state.resultRows;
  ASSERT_EQ(rows.size(), 22u);
  // At station 10 the shear is the full -5 and each neighbour gets half of it, while the reactions
  // are -5 above and +5 below. At station 0 only station 1 carries a reaction of 4, with shears of
  // -4 and -2.
  const double shear[] = {-4, -2, 0, 0, 0, 0, 0, 0, 0, -2.5, -5, -2.5, 0};
  const double reaction[] = {0, 4, 0, 0, 0, 0, 0, 0, 0, -5, 0, 5, 0};
  for (int s = 0; s <= 12; ++s) {
    EXPECT_DOUBLE_EQ(rows[s].shear, shear[s]) << s;
    EXPECT_DOUBLE_EQ(rows[s].netReaction, reaction[s]) << s;
  }
  // The last row's depth of 42 is 21 times the increment length of 2.
  EXPECT_DOUBLE_EQ(rows[21].depth, 42);
}

// Uses English units, so feet are shown in inches and forces are labelled LBS.
TEST(Results, EnglishTiebackDepthAndForcePerTiebackConvertFeet) {
  RunState state;
  std::stringbuf report;
  state.report.rdbuf(&report);
  state.unitSystem = 1;
  state.labels = unitLabelsFor(1);
  state.tiebackCount = 1;
  state.tiebackWidth = 12;
  state.wall.prepare(40, 6);
  TiebackRecord t;
  t.station = 20;
  // A depth of 10 ft is printed as 120 in, the 0.120E+03 in the expected row.
  t.depth = 10;
  t.spacing = 8;
  t.tiebackLoad = -125;
  t.tiebackStiffness = 31.25;
  state.wall.tiebacks.push_back(t);
  // The deflection at the tieback's station enters the force through the tieback stiffness.
  state.wall.W[20] = 0.3;
  writeSolutionResults(state);
  const auto lines = splitLines(report.str());
  // -125 - 0.3 * 31.25 = -134.375 per station; times 8 ft * 12 / 12 in per tieback.
  EXPECT_EQ(lines.back(), "     1     20     0.120E+03      -0.1344E+03      -0.1344E+03      -0.1075E+04");
  // The units row sits three lines above the last one, above the dashes or blank line and the data
  // row.
  EXPECT_EQ(lines[lines.size() - 3], "                      IN            LBS               LBS               LBS");
}

}  // namespace
}  // namespace dorvik::testing
