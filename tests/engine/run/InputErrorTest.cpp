// Faulty project files end the block as an error stop with a message that
// names what was wrong; the run still closes its files in order.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/input/FreeFormatReader.h"
#include "engine/run/ErrorStop.h"
#include "engine/run/Run.h"
#include "tests/engine/run/EngineRun.h"

namespace dorvik::testing {
namespace {

const std::string kBase =
    "Pinned wall\n"
    "1 2\t1\t0\t1\t0 0 1 0 0\n"
    "10 12\t10\t0.0001\t36\t12\n"
    "1\t0\t0\t0\n"
    "1\t10\t0\t0\n"
    "0\t10\t1\t1E9\n"
    "0\n"
    "0\n"
    "3\n0\t0\n60\t20\n120\t40\n"
    "0\n";

// Same first-occurrence replacement as in the echo tests, throwing when the fixture text is
// absent.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture text not found: " + from);
  return text.replace(at, from.size(), to);
}

// name becomes the suffix of the test name; project is the full text of the project file and
// message is the exact report line expected.
struct StopCase {
  const char* name;
  std::string project;
  std::string message;
};

// googletest finds this through argument-dependent lookup and prints a parameter as its name
// instead of a byte dump.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class InputErrorStop : public ::testing::TestWithParam<StopCase> {};

// Every stop still counts as a performed run. The report must end with END OF ANALYSIS, and the
// plot file must end with a final results part that has no rows.
TEST_P(InputErrorStop, EndsTheRunInOrderWithItsMessage) {
  const StopCase& c = GetParam();
  const EngineOutput out = runProject(c.project);
  EXPECT_EQ(out.result, kRunPerformed);
  // The pattern needs two empty lines before the message, its five-space indent and a line end
  // after it. A message that is only the start of a longer line therefore does not match.
  EXPECT_NE(("\n" + out.report).find("\n\n\n     " + c.message + "\n"), std::string::npos) << out.report;
  EXPECT_EQ(out.reportLines().back(), "     END OF ANALYSIS                             ");
  ASSERT_FALSE(out.plotLines().empty());
  EXPECT_EQ(out.plotLines().back().substr(0, 4), "1 0 ");  // final results part without rows
}

// Read errors give the file part (R1 to R14) and, where known, the line. Storage stops give only
// the bare message, and 351 increments are already more than storage holds. For this wall of ten
// increments the accepted stations differ by table: stiffness rows accept -3 to 13, restraints -1
// to 12, and loads, springs and tiebacks -1 to 10.
const StopCase kStops[] = {
    {"EmptyFile", "", "ERROR STOP -- INPUT DATA: R1 TITLE: THE FILE IS EMPTY"},
    {"TruncatedBeforeEndCode", replaced(kBase, "120\t40\n0\n", "120\t40\n"),
     "ERROR STOP -- INPUT DATA: R14 END CODE: END OF FILE AFTER LINE 12"},
    {"TruncatedInsideRow", replaced(kBase, "0\t10\t1\t1E9\n0\n0\n3\n0\t0\n60\t20\n120\t40\n0\n", "0\t10\t1\n"),
     "ERROR STOP -- INPUT DATA: R5 STIFFNESS ROW 1: END OF FILE AFTER LINE 6"},
    {"WordThatIsNoNumber", replaced(kBase, "1E9", "abc"),
     "ERROR STOP -- INPUT DATA: LINE 6, R5 STIFFNESS ROW 1: 'abc' IS NOT A NUMBER"},
    {"NotANumberValue", replaced(kBase, "0.0001", "NaN"),
     "ERROR STOP -- INPUT DATA: LINE 3, R3 CONTROL VALUES: 'NaN' IS NOT A NUMBER"},
    {"InfiniteValue", replaced(kBase, "0.0001", "1e999"),
     "ERROR STOP -- INPUT DATA: LINE 3, R3 CONTROL VALUES: '1e999' IS TOO LARGE"},
    {"RealWhereIntegerExpected", replaced(kBase, "10 12", "10.5 12"),
     "ERROR STOP -- INPUT DATA: LINE 3, R3 CONTROL VALUES: '10.5' IS NOT AN INTEGER"},
    {"IntegerBeyond32Bits", replaced(kBase, "10 12", "3000000000 12"),
     "ERROR STOP -- INPUT DATA: LINE 3, R3 CONTROL VALUES: '3000000000' IS OUTSIDE THE RANGE OF AN INTEGER"},
    {"AbsurdIncrementCount", replaced(kBase, "10 12", "2000000000 12"), "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"IncrementCountAboveCapacity", replaced(kBase, "10 12", "351 12"), "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"ZeroIncrements", replaced(kBase, "10 12", "0 12"),
     "ERROR STOP -- INPUT DATA: R3 CONTROL VALUES: NUMBER OF INCREMENTS 0 IS LESS THAN 1"},
    {"ZeroIncrementLength", replaced(kBase, "10 12", "10 0"),
     "ERROR STOP -- INPUT DATA: R3 CONTROL VALUES: INCREMENT LENGTH IS NOT POSITIVE"},
    {"AbsurdRestraintCount", replaced(kBase, "1 2\t1", "1 2000000000\t1"), "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"NegativeRestraintCount", replaced(kBase, "1 2\t1", "1 -1\t1"),
     "ERROR STOP -- INPUT DATA: R2 HEADER: NUMBER OF RESTRAINTS (NBC) IS NEGATIVE (-1)"},
    {"AbsurdTiebackCount", replaced(kBase, "0 0 1 0 0", "0 0 1 0 2000000000"), "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"AbsurdCurveSetCount", replaced(kBase, "0 0 1 0 0", "1 2000000000 1 0 0"), "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"AbsurdMomentEiSetCount", replaced(kBase, "0 0 1 0 0", "0 0 1 2000000000 0"),
     "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"RowCountBeyondTheFile", replaced(kBase, "3\n0\t0", "1999\n0\t0"),
     "ERROR STOP -- INPUT DATA: R10 PRESSURE ROW 4: END OF FILE AFTER LINE 13"},
    {"AbsurdPressureCount", replaced(kBase, "3\n0\t0", "2000000000\n0\t0"), "TOO MUCH DATA FOR AVAILABLE STORAGE"},
    {"StationFarOutsideTheWall", replaced(kBase, "0\t10\t1\t1E9", "0\t100000\t1\t1E9"),
     "ERROR STOP -- R5 STIFFNESS ROW 1: STATION 100000 LIES OUTSIDE THE WALL (STATIONS -3 TO 13)"},
    {"RangeEndAboveItsStart", replaced(kBase, "0\t10\t1\t1E9", "10\t0\t1\t1E9"), "ERROR STOP -- STATIONS NOT IN ORDER"},
    {"RowModeNeitherOneNorTwo", replaced(kBase, "0\t10\t1\t1E9", "0\t10\t3\t1E9"),
     "ERROR STOP -- R5 STIFFNESS ROW 1: MODE 3 IS NEITHER 1 NOR 2"},
    {"RestraintsOutOfOrder", replaced(kBase, "1\t0\t0\t0\n1\t10", "1\t5\t0\t0\n1\t3"),
     "ERROR STOP -- STATIONS NOT IN ORDER"},
    {"FirstRestraintAboveStationMinusOne", replaced(kBase, "1\t0\t0\t0\n", "1\t-2\t0\t0\n"),
     "ERROR STOP -- STATIONS NOT IN ORDER"},
    {"RestraintBelowTheWall", replaced(kBase, "1\t10\t0\t0", "1\t13\t0\t0"),
     "ERROR STOP -- R4 RESTRAINT ROW 2: STATION 13 LIES OUTSIDE THE WALL (STATIONS -1 TO 12)"},
    {"DataBeyondTheTip", replaced(kBase, "0\t10\t1\t1E9", "0\t11\t1\t1E9"),
     "ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"},
    {"ValuesTooLarge",
     replaced(replaced(kBase, "1 2\t1", "1 2\t2"), "0\t10\t1\t1E9", "0\t10\t1\t1E308\n0\t10\t1\t1E308"),
     "ERROR STOP -- R5 STIFFNESS ROW 2: THE VALUES AT STATION 1 ARE TOO LARGE"},
    {"PressureTooLarge", replaced(kBase, "120\t40", "120\t1E308"),
     "ERROR STOP -- R10 PRESSURE ROW 3: THE PRESSURE IS TOO LARGE"},
    {"CommaInsideANumber", replaced(kBase, "1E9", "5,34E9"),
     "ERROR STOP -- INPUT DATA: LINE 6, R5 STIFFNESS ROW 1: '5,34E9' IS NOT A NUMBER"},
    {"CommaBetweenTwoNumbers", replaced(kBase, "10 12\t10", "10 12,0\t10"),
     "ERROR STOP -- INPUT DATA: LINE 3, R3 CONTROL VALUES: '12,0' IS NOT A NUMBER"},
    {"MoreThanFiveStages", replaced(kBase, "0 0 1 0 0", "0 0 6 0 0"),
     "ERROR STOP -- INPUT DATA: R2 HEADER: NUMBER OF STAGES (NSTAGE) 6 IS MORE THAN 5"},
    {"LineLongerThanTheLimit", replaced(kBase, "Pinned wall", std::string(1024 * 1024 + 1, 'x')),
     "ERROR STOP -- INPUT DATA: LINE 1, R1 TITLE: THE LINE IS LONGER THAN 1048576 CHARACTERS"},
    {"NegativeStiffness", replaced(kBase, "0\t10\t1\t1E9", "0\t10\t1\t-72000"),
     "ERROR STOP -- R5 STIFFNESS: THE FLEXURAL RIGIDITY EI AT NODE 0 IS NOT GREATER THAN ZERO"},
    {"ZeroStiffness", replaced(kBase, "0\t10\t1\t1E9", "0\t10\t1\t0"),
     "ERROR STOP -- R5 STIFFNESS: THE FLEXURAL RIGIDITY EI AT NODE 0 IS NOT GREATER THAN ZERO"},
    {"StiffnessMissingBelowANode", replaced(kBase, "0\t10\t1\t1E9", "0\t6\t1\t1E9"),
     "ERROR STOP -- R5 STIFFNESS: THE FLEXURAL RIGIDITY EI AT NODE 7 IS NOT GREATER THAN ZERO"},
    // Two rows giving one station two values, or a slope beside another
    // restraint, would shift the solver's rows onto the wrong stations.
    {"OneStationTwoDeflections",
     replaced(replaced(kBase, "1 2\t1", "1 3\t1"), "1\t0\t0\t0\n", "1\t0\t0\t0\n1\t0\t0.5\t0\n"),
     "ERROR STOP -- R4 RESTRAINT ROW 2: STATION 0 ALREADY HAS ANOTHER SPECIFIED DEFLECTION"},
    {"SlopeBesideADeflection",
     replaced(replaced(kBase, "1 2\t1", "1 3\t1"), "1\t0\t0\t0\n", "1\t0\t0\t0\n2\t1\t0\t0.001\n"),
     "ERROR STOP -- R4 RESTRAINTS: THE RESTRAINTS AT STATIONS 0 AND 1 ARE TOO CLOSE: A SPECIFIED SLOPE NEEDS THE "
     "STATIONS NEXT TO IT FREE OF OTHER RESTRAINTS"},
    // A spring or tieback beyond the stations the equations hold acts on nothing.
    {"SpringBelowTheTip", replaced(kBase, "1E9\n0\n0\n", "1E9\n0\n1\n12\t12\t1\t1000\t0\n"),
     "ERROR STOP -- A LOAD, SPRING OR TIEBACK LIES AT STATION 12, OUTSIDE THE WALL (STATIONS -1 TO 10)"},
    {"SpringAboveTheTop", replaced(kBase, "1E9\n0\n0\n", "1E9\n0\n1\n-2\t-2\t1\t1000\t0\n"),
     "ERROR STOP -- A LOAD, SPRING OR TIEBACK LIES AT STATION -2, OUTSIDE THE WALL (STATIONS -1 TO 10)"},
    {"PressureRowsOutOfDepthOrder", replaced(kBase, "60\t20\n120\t40\n", "120\t40\n60\t20\n"),
     "ERROR STOP -- R10 PRESSURE ROW 3: THE DEPTH IS LESS THAN THE PREVIOUS ROW'S (THE ROWS GO DOWN THE WALL)"},
    {"UnsupportedWall", replaced(replaced(kBase, "1 2\t1", "1 0\t1"), "1\t0\t0\t0\n1\t10\t0\t0\n", ""),
     "ERROR STOP -- THE WALL IS NOT SUPPORTED (ADD SUPPORTS, SPRINGS OR SOIL): THE SOLUTION BREAKS DOWN AT STATION 10"},
};

// The lambda names each instance after StopCase::name, so each name must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stops, InputErrorStop, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputErrorStop, StorageMessageIsFollowedByTwoEmptyLines) {
  std::string restraints;
  // Twenty-one restraint rows are one more than TwentyRestraintsAndRepeatedStationsAreAccepted
  // shows to be accepted.
  for (int i = 0; i < 21; ++i) restraints += "1\t0\t0\t0\n";
  const EngineOutput out =
      runProject(replaced(replaced(kBase, "1 2\t1", "1 21\t1"), "1\t0\t0\t0\n1\t10\t0\t0\n", restraints));
  // The expected text fixes the exact run of empty lines between the storage message and END OF
  // ANALYSIS.
  EXPECT_NE(out.report.find("\n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n\n\n\n     END OF ANALYSIS"),
            std::string::npos);
  // No restraint row is read or echoed before the stop.
  EXPECT_EQ(out.report.find("       0  1"), std::string::npos);
}

// A deflection row and a slope row at one station are the one row that
// gives both; the trapezoid of an anchored wall does not depend on the
// order of its tieback rows.
TEST(InputErrorStop, RowsThatSayTheSameGiveTheSameResults) {
  // A deflection row (case 1) and a slope row (case 2) at station 0, combined here with the
  // restraint count raised from 2 to 3.
  const std::string slopeRows = "1\t0\t0\t0\n2\t0\t0\t0.001\n";
  const EngineOutput twoRows = runProject(replaced(replaced(kBase, "1 2\t1", "1 3\t1"), "1\t0\t0\t0\n", slopeRows));
  const EngineOutput reversed =
      runProject(replaced(replaced(kBase, "1 2\t1", "1 3\t1"), "1\t0\t0\t0\n", "2\t0\t0\t0.001\n1\t0\t0\t0\n"));
  // Case 3 gives both the deflection and the slope at station 0 in a single row, so the count
  // stays at 2.
  const EngineOutput oneRow = runProject(replaced(kBase, "1\t0\t0\t0\n", "3\t0\t0\t0.001\n"));
  // This makes sure the run reached its results, so equal plots cannot come from two identical
  // stop outputs. Plots are compared rather than reports because the echoed input rows differ.
  ASSERT_NE(oneRow.report.find("RESULTS -- ITERATION"), std::string::npos) << oneRow.report;
  EXPECT_EQ(twoRows.plot, oneRow.plot);
  EXPECT_EQ(reversed.plot, oneRow.plot);

  // DORVIK_SOURCE_DIR has to be defined when the test is built. Reading in binary keeps the file's
  // CR LF endings, which the row strings below must match.
  std::ifstream file(std::string(DORVIK_SOURCE_DIR) + "/examples/anchored-wall-two-tiebacks-trapezoid.dv5d",
                     std::ios::binary);
  const std::string anchored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // These are the two tieback rows of the example, including their "\r\n" line ends; swapping them
  // changes only their order.
  const std::string upper = "1.5\t0.0006\t1.95E8\t7\t20\t2.5\t200\r\n";
  const std::string lower = "4\t0.0006\t1.95E8\t5\t20\t2.5\t260\r\n";
  const EngineOutput inOrder = runProject(anchored);
  const EngineOutput swapped = runProject(replaced(anchored, upper + lower, lower + upper));
  ASSERT_NE(inOrder.report.find("RESULTS -- ITERATION"), std::string::npos);
  EXPECT_EQ(swapped.plot, inOrder.plot);
  // A spring at the toe, below the excavation level, holds nothing of the
  // trapezoid: one of no stiffness leaves every result as it was.
  const EngineOutput toeSpring =
      runProject(replaced(anchored, "\r\n0\r\n0\r\n" + upper, "\r\n0\r\n1\r\n110\t110\t1\t0\t0\r\n" + upper));
  ASSERT_NE(toeSpring.report.find("RESULTS -- ITERATION"), std::string::npos) << toeSpring.report;
  EXPECT_EQ(toeSpring.plot, inOrder.plot);
  // Nor does it count as a second support beside a single tieback.
  const std::string oneTieback = replaced(replaced(anchored, "2 0 1 0 2\r\n", "2 0 1 0 1\r\n"), lower, "");
  const EngineOutput single = runProject(oneTieback);
  const EngineOutput singleWithToeSpring =
      runProject(replaced(oneTieback, "\r\n0\r\n0\r\n" + upper, "\r\n0\r\n1\r\n110\t110\t1\t0\t0\r\n" + upper));
  ASSERT_NE(single.report.find("RESULTS -- ITERATION"), std::string::npos) << single.report;
  EXPECT_EQ(singleWithToeSpring.plot, single.plot);
}

TEST(InputErrorStop, TwentyRestraintsAndRepeatedStationsAreAccepted) {
  std::string restraints;
  // Nineteen identical rows at station 0 pass. OneStationTwoDeflections stops only because its
  // second row gives station 0 a different value.
  for (int i = 0; i < 19; ++i) restraints += "1\t0\t0\t0\n";
  restraints += "1\t10\t0\t0\n";
  const EngineOutput out =
      runProject(replaced(replaced(kBase, "1 2\t1", "1 20\t1"), "1\t0\t0\t0\n1\t10\t0\t0\n", restraints));
  EXPECT_EQ(out.report.find("ERROR"), std::string::npos);
  EXPECT_NE(out.report.find("RESULTS -- ITERATION"), std::string::npos);
}

TEST(InputErrorStop, LineFeedOnlyFilesReadLikeCrLfFiles) {
  // runEngine is called directly here, bypassing runProject, so the fixed time has to be set
  // before the run.
  setenv("DORVIK_FIXED_TIME", "2016-03-07 09:05:41", 1);  // both runs print the same date line
  TemporaryDirectory dir;
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  // kBase is written as it is, with LF-only line ends, in place of the CR LF text runProject would
  // write.
  writeFile(dir.file("wall.dv5d"), kBase);
  {
    WorkingDirectory cwd(dir.path());
    ASSERT_EQ(runEngine(10), kRunPerformed);
  }
  const std::string lf = readFile(dir.file("wall.dv5o"));
  const EngineOutput crlfRun = runProject(kBase);
  // The two reports are compared from the "Name of input" line onward.
  EXPECT_EQ(lf.substr(lf.find("Name of input")), crlfRun.report.substr(crlfRun.report.find("Name of input")));
}

TEST(InputErrorStop, CarriageReturnOnlyFilesAndRunControlReadLikeCrLfFiles) {
  setenv("DORVIK_FIXED_TIME", "2016-03-07 09:05:41", 1);
  // Turns every '\n' into a lone '\r', both in NAMES.dat and in the project.
  auto carriageReturns = [](std::string text) {
    for (char& c : text)
      if (c == '\n') c = '\r';
    return text;
  };
  TemporaryDirectory dir;
  writeFile(dir.file("NAMES.dat"), carriageReturns(namesFile(dir.path())));
  writeFile(dir.file("wall.dv5d"), carriageReturns(kBase));
  {
    WorkingDirectory cwd(dir.path());
    ASSERT_EQ(runEngine(10), kRunPerformed);
  }
  const std::string cr = readFile(dir.file("wall.dv5o"));
  const EngineOutput crlfRun = runProject(kBase);
  // Without this check, two identical stop reports would pass the comparison.
  ASSERT_NE(cr.find("RESULTS -- ITERATION"), std::string::npos) << cr;
  EXPECT_EQ(cr.substr(cr.find("Name of input")), crlfRun.report.substr(crlfRun.report.find("Name of input")));
}

TEST(InputErrorStop, ReadingStopsAtTheFileLimitEvenWhenTheFileGrowsWhileRead) {
  // The size is checked before the run opens the file; the reader itself
  // stops at the limit as well, at the line where it is passed.
  const std::string filler = std::string(1024 * 1024 - 1, ' ') + "\n";
  std::string text;
  text.reserve(65 * filler.size());
  for (int i = 0; i < 65; ++i) text += filler;
  // The reader works on a stream directly, so no file size check runs before it and only the
  // reader's own limit can stop it.
  std::istringstream in(std::move(text));
  FreeFormatReader reader(in, "INPUT DATA");
  try {
    for (int i = 0; i < 65; ++i) reader.readLine("R1 TITLE");
    FAIL() << "the file limit was not applied";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(), "ERROR STOP -- INPUT DATA: LINE 65, R1 TITLE: THE FILE IS LONGER THAN 67108864 BYTES");
  }
}

}  // namespace
}  // namespace dorvik::testing
