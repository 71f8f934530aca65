// Reading the report and the plot data file back into the summary that
// `dorvik run` prints.
#include <gtest/gtest.h>

#include "cli/RunSummary.h"
#include "cli/SummaryPrinter.h"

namespace {

using dorvik::cli::parseResultsParts;
using dorvik::cli::summarizeRun;

// The test expects two blocks: the title repeated just before the first results part opens no new
// block, and "Long Term :  First block" opens the second. Warnings printed before a results part
// belong to the block that follows, "ITERATION100" with no space still reads as 100, and the last
// line, padded with spaces, still sets endOfAnalysis.
const char* const kReport =
    "      First block\n"
    "     WARNING -- CURVE SET 3 IS NEVER APPLIED\n"
    "\n\n     **** WARNING ******\n"
    "     THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n"
    "\n"
    "      First block\n"
    "\n"
    "\n"
    "     RESULTS -- ITERATION  7\n"
    "     --------------------\n"
    "\n"
    "     ***** DEFLECTION OFF Q - W CURVES *****\n"
    "\n"
    "   STA I      X         DEFL.       SLOPE      MOMENT\n"
    "      0  0.000E+00   0.100E+01\n"
    "\n"
    "      Long Term :  First block\n"
    "\n"
    "\n"
    "     RESULTS -- ITERATION100\n"
    "     --------------------\n"
    "\n"
    "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   4  *** STATIONS *****\n"
    "\n"
    "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n"
    "\n"
    "   STA I      X         DEFL.       SLOPE      MOMENT\n"
    "\n\n\n     END OF ANALYSIS                             \n";

// Two results parts between an earth-pressure part and a curve part; the
// second has an overflowed moment field.
const char* const kPlot =
    "3\r\n  0.000E+00   0.000E+00   0.100E-06   0.000E+00\r\n"
    "  0.100E+01   0.500E+00   0.500E+00   0.000E+00\r\n  0.200E+01   0.100E+01   0.100E+01   0.000E+00\r\n"
    "2 1\r\n3 2\r\n-1.5 2.5\r\n0 0\r\n"
    "2 4 2\r\n"
    "    0.0000E+00    0.1000E-01    0.0000E+00    0.0000E+00    0.0000E+00\r\n"
    "    0.5000E+00   -0.3000E-01   -0.2000E+02    0.5000E+01    0.0000E+00\r\n"
    "    0.1000E+01    0.2000E-01    0.1000E+02   -0.9000E+01    0.0000E+00\r\n"
    "    0.1500E+01   -0.9000E+00    0.9000E+03    0.9000E+03    0.9000E+03\r\n"
    "2 3 2\r\n"
    "    0.0000E+00    0.1000E-01 *************    0.0000E+00    0.0000E+00\r\n"
    "    0.5000E+00    0.1000E-01    0.4000E+01    0.0000E+00    0.0000E+00\r\n"
    "    0.1000E+01    0.0000E+00    0.0000E+00    0.0000E+00    0.0000E+00\r\n";

TEST(RunSummary, BlocksWarningsAndClosureFromTheReport) {
  const auto s = summarizeRun(kReport, kPlot);
  ASSERT_EQ(s.blocks.size(), 2u);
  EXPECT_TRUE(s.errors.empty());
  EXPECT_TRUE(s.endOfAnalysis);

  EXPECT_EQ(s.blocks[0].title, "First block");
  EXPECT_EQ(s.blocks[0].iterations, 7);
  EXPECT_TRUE(s.blocks[0].closed);
  EXPECT_FALSE(s.blocks[0].deflectionLimitExceeded);
  // The starred warning gains the "WARNING -- " prefix, and the starred line inside the results
  // keeps only its text without asterisks; the order is the report's.
  EXPECT_EQ(s.blocks[0].warnings,
            (std::vector<std::string>{"WARNING -- CURVE SET 3 IS NEVER APPLIED",
                                      "WARNING -- THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION "
                                      "ANGLE OF SAND.",
                                      "DEFLECTION OFF Q - W CURVES"}));

  EXPECT_EQ(s.blocks[1].title, "Long Term :  First block");
  EXPECT_EQ(s.blocks[1].iterations, 100);
  EXPECT_FALSE(s.blocks[1].closed);
  EXPECT_TRUE(s.blocks[1].deflectionLimitExceeded);
  // The deflection-limit line comes first and the not-closed line second, matching the two flags
  // checked above.
  ASSERT_EQ(s.blocks[1].warnings.size(), 2u);
  EXPECT_EQ(s.blocks[1].warnings[1], "SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE");
}

TEST(RunSummary, ExtremesSkipTheRowBelowTheTipAndUnreadableFields) {
  // Traced through the first part: deflections 0.01, -0.03, 0.02 give -0.03 at depth 0.5 by
  // magnitude, moments 0, -20, 10 give -20, and shears 0, 5, -9 give -9 at depth 1.0. Values and
  // depths are compared as printed text, not as numbers.
  const auto s = summarizeRun(kReport, kPlot);
  ASSERT_EQ(s.blocks.size(), 2u);
  const auto& first = s.blocks[0];
  EXPECT_EQ(first.unitSystem, 2);
  ASSERT_TRUE(first.deflection && first.moment && first.shear);
  // Row 4 (one increment below the tip) holds larger values but is no station.
  EXPECT_EQ(first.deflection->value.text, "-0.3000E-01");
  EXPECT_EQ(first.deflection->depth.text, "0.5000E+00");
  EXPECT_EQ(first.moment->value.text, "-0.2000E+02");
  EXPECT_EQ(first.shear->value.text, "-0.9000E+01");
  EXPECT_EQ(first.shear->depth.text, "0.1000E+01");
  // Ties keep the station nearest the top; the field of asterisks is skipped.
  EXPECT_EQ(s.blocks[1].deflection->depth.text, "0.0000E+00");
  // Moments of the second part are unreadable, 4 and 0, so 4 wins.
  EXPECT_EQ(s.blocks[1].moment->value.text, "0.4000E+01");
}

TEST(RunSummary, ErrorStopsAndWarningsOfTheStoppedBlock) {
  const char* report =
      "      Stage No : 1  Cut\n\n\n     RESULTS -- ITERATION  3\n"
      "   STA I      X\n"
      "     WARNING -- SOMETHING IN STAGE 2\n"
      "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n"
      "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n"
      "     END OF ANALYSIS\n";
  const auto s = summarizeRun(report, "");
  ASSERT_EQ(s.blocks.size(), 1u);
  EXPECT_EQ(s.blocks[0].title, "Stage No : 1  Cut");
  EXPECT_FALSE(s.blocks[0].deflection.has_value());  // no plot data
  // Both stopping lines are run-level errors, including the one without the ERROR STOP prefix; the
  // warning after the results header goes to unsolvedBlockWarnings.
  EXPECT_EQ(s.errors,
            (std::vector<std::string>{"ERROR STOP -- STATIONS NOT IN ORDER", "TOO MUCH DATA FOR AVAILABLE STORAGE"}));
  EXPECT_EQ(s.unsolvedBlockWarnings, (std::vector<std::string>{"WARNING -- SOMETHING IN STAGE 2"}));
}

TEST(RunSummary, MalformedPlotDataGivesNoResultsPart) {
  struct Case {
    const char* text;
    std::size_t parts;
  } cases[] = {
      {"", 0},
      {"1 3 1\n 0.1 0.2 0.3 0.4 0.5\n", 0},    // fewer rows than announced
      {"1 -1 1\n", 0},                         // negative count
      {"1 2000000000 1\n", 0},                 // absurd count
      {"1 1 1\n 0.1 0.2 0.3 0.4\n", 0},        // four fields
      {"1 1.5 1\n 0.1 0.2 0.3 0.4 0.5\n", 0},  // count is no integer
      {"1 1 1\n 0.1 0.2 0.3 0.4 0.5\n1 0 1\n", 2},
      {"1 1 1\n nan inf 0.3 0.4 0.5\n", 1},
  };
  // A header announcing zero rows still makes a valid part, so the next-to-last case gives two
  // parts; nan and inf keep the part but are stored as empty values, as checked next.
  for (const auto& c : cases) EXPECT_EQ(parseResultsParts(c.text).size(), c.parts) << c.text;
  const auto parts = parseResultsParts("1 1 1\n nan inf 0.3 0.4 0.5\n");
  EXPECT_FALSE(parts[0].rows[0][0].has_value());
  EXPECT_FALSE(parts[0].rows[0][1].has_value());
}

TEST(RunSummary, JsonStringsEscapeQuotesControlsAndEightBitText) {
  EXPECT_EQ(dorvik::cli::jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(dorvik::cli::jsonString("t\tn\n"), "\"t\\u0009n\\u000a\"");
  EXPECT_EQ(dorvik::cli::jsonString("\xe9"), "\"\\u00e9\"");
}

}  // namespace
