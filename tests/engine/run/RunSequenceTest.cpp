// The run from NAMES.dat to the closing lines: heading, problem loop, end
// codes, plot case codes, files of the run and the entry's result.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/run/Run.h"
#include "tests/engine/run/EngineRun.h"

namespace dorvik::testing {
namespace {

// Header values shared by the blocks of these tests; the staged test changes only the eighth
// value, from 1 to 3.
const char* const kHeader = "1 2\t1\t0\t1\t0 0 1 0 0";
// The block's closing lines before the end code. The pairs 0 0, 60 20 and 120 40 reappear as the
// three pressure rows of the plot file, the last one as 0.120E+03 and 0.400E+02.
const char* const kPressureTail = "0\n0\n3\n0\t0\n60\t20\n120\t40\n";

// A pinned-wall block followed by its end code. Other tests end earlier blocks with 9 or with
// stage numbers 1 to 3 and append further blocks after them.
std::string pinnedProject(const std::string& endCode = "0\n") {
  return pinnedWallProject(kHeader, kPressureTail + endCode);
}

int countLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// rfind starting at position 0 can only match at the start of the line, so this keeps exactly the
// lines that have the prefix.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

TEST(RunSequence, SingleBlockWritesHeadingResultsAndPlotSections) {
  const EngineOutput out = runProject(pinnedProject());
  ASSERT_EQ(out.result, kRunPerformed);
  const auto report = out.reportLines();
  ASSERT_GE(report.size(), 29u);
  const std::vector<std::string> heading = {
      "     =========================================================================",
      "",
      "                      DORVIK for Windows, Version 2015.5.10   ",
      "",
      "                       Heading Number :          7",
      "",
      "                       A Program for the Analysis of ",
      "                       Flexible Retaining Walls ",
      "",
      "     =========================================================================",
      "",
      "",
      "     Heading Text",
      "",
      "     Heading one",
      "     ",
      "",
  };
  // The first 17 lines must match exactly, trailing spaces included.
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 17), heading);
  // Only the file names appear here, without their folder.
  EXPECT_EQ(report[18], "     Name of input data file     : wall.dv5d");
  EXPECT_EQ(report[19], "     Name of output file         : wall.dv5o");
  EXPECT_EQ(report[20], "     Name of plot output file    : wall.dv5p");
  EXPECT_EQ(report[23], "                          Time and Date of Analysis");
  // The expected date and time match the fixed clock value 2016-03-07 09:05:41 that is used
  // elsewhere in this file.
  EXPECT_EQ(report[26], "               Date:  March 07, 2016     Time:  09:05:41");
  // The title line is padded to 76 characters: six spaces, the 11 characters of Pinned wall, and
  // 59 spaces.
  EXPECT_EQ(report[28], "      Pinned wall" + std::string(59, ' '));
  EXPECT_EQ(countLines(report, report[28]), 2);  // again before the results
  EXPECT_EQ(countLines(report, "     RESULTS -- ITERATION  2"), 1);
  EXPECT_EQ(report.back(), "     END OF ANALYSIS                             ");

  const std::vector<std::string> plot = out.plotLines();
  ASSERT_EQ(plot.size(), 1u + 3 + 1 + 1 + 12);
  EXPECT_EQ(plot[0], "3");
  EXPECT_EQ(plot[1], "   0.000E+00   0.000E+00   0.100E-06   0.000E+00");
  EXPECT_EQ(plot[3], "   0.120E+03   0.400E+02   0.400E+02   0.000E+00");
  EXPECT_EQ(plot[4], "1 0");
  EXPECT_EQ(plot[5], "1 12 1");
  EXPECT_EQ(plot[6].substr(0, 14), "    0.0000E+00");
  EXPECT_EQ(plot[17].substr(0, 14), "    0.1320E+03");

  const auto notes = out.notesLines();
  ASSERT_GE(notes.size(), 6u);
  EXPECT_EQ(notes[3], "     ITERATION MONITOR DATA");
  EXPECT_EQ(notes[4], "     ----------------------");
  // The row for iteration 1 has NO in its second column.
  EXPECT_EQ(notes[5].substr(0, 25), "      1       NO         ");
}

TEST(RunSequence, LongTermBlockHasItsOwnHeadingAndCaseCodeTwo) {
  const std::string project = pinnedProject("9\n") + pinnedProject("0\n");
  const EngineOutput out = runProject(project);
  ASSERT_EQ(out.result, kRunPerformed);
  const auto report = out.reportLines();
  const std::string version = "                      DORVIK for Windows, Version 2015.5.10   ";
  // The search starts past index 2, the first heading's version line, so it finds the second
  // block's heading.
  const auto second = std::find(report.begin() + 3, report.end(), version);
  ASSERT_NE(second, report.end());
  const auto at = static_cast<std::size_t>(second - report.begin());
  EXPECT_EQ(report[at - 2], "     =========================================================================");
  EXPECT_EQ(report[at - 3], "");
  EXPECT_EQ(report[at - 4], "");
  EXPECT_EQ(report[at - 5].substr(0, 8), "    10  ");  // last results row of block 1
  // The second heading follows two empty lines.
  const auto headingStarts = linesStartingWith(report, "      Long Term :");
  // Only two lines carry the Long Term prefix, matching the two title lines a single block writes.
  ASSERT_EQ(headingStarts.size(), 2u);
  EXPECT_EQ(headingStarts[0], "      Long Term :  Pinned wall" + std::string(59, ' '));
  // Both blocks' plot case records carry code 2, and none carries code 1.
  const auto caseRecords = linesStartingWith(out.plotLines(), "2 12 1");
  EXPECT_EQ(caseRecords.size(), 2u);
  EXPECT_TRUE(linesStartingWith(out.plotLines(), "1 12 1").empty());
}

TEST(RunSequence, StagesNumberTheirTitlesAndUseTheFirstTitle) {
  const std::string header = "1 2\t1\t0\t1\t0 0 3 0 0";
  std::string project;
  for (int stage = 1; stage <= 3; ++stage) {
    std::string block = pinnedWallProject(header, kPressureTail + std::to_string(stage) + "\n");
    // Blocks 2 and 3 replace their first line, the title, with a Stage No text. The report still
    // shows the first block's title, Pinned wall, after each stage number.
    if (stage > 1) block.replace(0, block.find('\n'), " Stage No : " + std::to_string(stage));
    project += block;
  }
  const EngineOutput out = runProject(project);
  ASSERT_EQ(out.result, kRunPerformed);
  const auto titles = linesStartingWith(out.reportLines(), "      Stage No :");
  // Three stages each write their title twice.
  ASSERT_EQ(titles.size(), 6u);
  EXPECT_EQ(titles[0], "      Stage No : 1  Pinned wall" + std::string(59, ' '));
  EXPECT_EQ(titles[2], "      Stage No : 2  Pinned wall" + std::string(59, ' '));
  EXPECT_EQ(titles[4], "      Stage No : 3  Pinned wall" + std::string(59, ' '));
  // Each stage writes one case record starting 3 12 1.
  EXPECT_EQ(linesStartingWith(out.plotLines(), "3 12 1").size(), 3u);
}

TEST(RunSequence, TitleIsCutToSeventyCharactersAndHeadingTextsKeptWhole) {
  std::string project = pinnedProject();
  // The title has 75 characters, and only the first 70 are expected in the report.
  const std::string longTitle = std::string(70, 'T') + "XXXXX";
  project.replace(0, project.find('\n'), longTitle);
  TemporaryDirectory dir;
  const std::string heading1(256, 'H');
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path(), heading1 + "EXTRA", "", "\r\n"));
  writeFile(dir.file("wall.dv5d"), crlf(project));
  {
    WorkingDirectory cwd(dir.path());
    ASSERT_EQ(runEngine(10), kRunPerformed);
  }
  const auto report = splitLines(readFile(dir.file("wall.dv5o")));
  EXPECT_EQ(countLines(report, "      " + std::string(70, 'T')), 2);
  // The first heading is 256 H characters plus EXTRA, and the report line holds only the 256 H
  // characters. The empty second heading prints as five spaces.
  EXPECT_EQ(report[14], "     " + heading1);
  EXPECT_EQ(report[15], "     ");
  // The path line ends with a slash after the folder.
  EXPECT_EQ(report[17], "     Path to file locations      : " + dir.path() + "/");
}

TEST(RunSequence, WrongInterfaceNumberTouchesNoFile) {
  // Only interface number 10 runs; the numbers on either side of it return kWrongInterface and
  // create no report, plot or notes file.
  for (int number : {9, 11}) {
    const EngineOutput out = runProject(pinnedProject(), number);
    EXPECT_EQ(out.result, kWrongInterface);
    EXPECT_FALSE(out.reportExists || out.plotExists || out.notesExists);
  }
}

TEST(RunSequence, RunsThatCannotStartReturnNotPerformed) {
  TemporaryDirectory dir;
  WorkingDirectory cwd(dir.path());
  EXPECT_EQ(runEngine(10), kRunNotPerformed);  // no NAMES.dat
  writeFile(dir.file("NAMES.dat"), "2015.5.10\nh1\nh2\n7\n" + dir.path() + "/wall.dv5d\n");
  EXPECT_EQ(runEngine(10), kRunNotPerformed);  // lines 6 to 8 missing
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  EXPECT_EQ(runEngine(10), kRunNotPerformed);  // no project file
  // The refused run must not have created the report.
  bool exists = true;
  readFile(dir.file("wall.dv5o"), &exists);
  EXPECT_FALSE(exists);
  writeFile(dir.file("wall.dv5d"), crlf(pinnedProject()));
  writeFile(dir.file("NAMES.dat"), "2015.5.10\nh1\nh2\n7\n" + dir.path() + "/wall.dv5d\n" + dir.path() +
                                       "/missing/wall.dv5o\n" + dir.path() + "/wall.dv5p\n" + dir.path() +
                                       "/wall.dv5r\n");
  EXPECT_EQ(runEngine(10), kRunNotPerformed);  // report cannot be created
  // The run is refused even though the plot path reaches the project only through a /./ step, and
  // the project text must come through unchanged.
  writeFile(dir.file("NAMES.dat"), "2015.5.10\nh1\nh2\n7\n" + dir.path() + "/wall.dv5d\n" + dir.path() +
                                       "/wall.dv5o\n" + dir.path() + "/./wall.dv5d\n" + dir.path() + "/wall.dv5r\n");
  EXPECT_EQ(runEngine(10), kRunNotPerformed);  // the plot file would replace the project
  EXPECT_EQ(readFile(dir.file("wall.dv5d")), crlf(pinnedProject()));
}

// An output that cannot be written is found before any output is touched:
// the earlier report and plot data stay, and no file is left created.
TEST(RunSequence, AnUnwritableOutputLeavesTheEarlierOutputs) {
  TemporaryDirectory dir;
  WorkingDirectory cwd(dir.path());
  writeFile(dir.file("wall.dv5d"), crlf(pinnedProject()));
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  writeFile(dir.file("wall.dv5o"), "earlier report\n");
  writeFile(dir.file("wall.dv5p"), "earlier plot\n");
  // The notes path is a folder, so the notes output cannot be written.
  std::filesystem::create_directory(dir.file("wall.dv5r"));
  EXPECT_EQ(runEngine(10), kRunNotPerformed);
  EXPECT_EQ(readFile(dir.file("wall.dv5o")), "earlier report\n");
  EXPECT_EQ(readFile(dir.file("wall.dv5p")), "earlier plot\n");

  // With no earlier outputs present, the refused run must create neither the report nor the plot.
  std::filesystem::remove(dir.file("wall.dv5o"));
  std::filesystem::remove(dir.file("wall.dv5p"));
  EXPECT_EQ(runEngine(10), kRunNotPerformed);
  EXPECT_FALSE(std::filesystem::exists(dir.file("wall.dv5o"))) << "a probe leaves no file";
  EXPECT_FALSE(std::filesystem::exists(dir.file("wall.dv5p")));
}

TEST(RunSequence, PathsLongerThan255CharactersAreUsedWhole) {
  TemporaryDirectory dir;
  // A folder deep enough that every file name passes 255 characters; a cut
  // name would point at another file or at none.
  std::string deep = dir.path();
  while (deep.size() < 300) deep += "/folder-with-a-long-name-" + std::to_string(deep.size());
  // Each appended folder name includes the current length, so every level is distinct, and the
  // loop stops once the path passes 300 characters.
  std::filesystem::create_directories(deep);
  writeFile(deep + "/wall.dv5d", crlf(pinnedProject()));
  writeFile(dir.file("NAMES.dat"), namesFile(deep));
  // The fixed clock keeps the report text independent of when the test runs. setenv changes the
  // environment of the whole process, so later tests see the value too.
  setenv("DORVIK_FIXED_TIME", "2016-03-07 09:05:41", 1);
  WorkingDirectory cwd(dir.path());
  ASSERT_EQ(runEngine(10), kRunPerformed);
  EXPECT_NE(readFile(deep + "/wall.dv5o").find("END OF ANALYSIS"), std::string::npos);
  EXPECT_NE(readFile(deep + "/wall.dv5p").find("1 12 1"), std::string::npos);
}

TEST(RunSequence, AFolderNamedLikeAnOutputFileIsLeftAlone) {
  TemporaryDirectory dir;
  writeFile(dir.file("wall.dv5d"), crlf(pinnedProject()));
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  std::filesystem::create_directory(dir.file("wall.dv5o"));  // empty, as a user may have made it
  WorkingDirectory cwd(dir.path());
  // The report path is a folder, so the run is refused and the folder must survive as a folder.
  EXPECT_EQ(runEngine(10), kRunNotPerformed);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("wall.dv5o")));
}

// A project data file or output that is no regular file never holds the run:
// a pipe without a writer would block the open, a link to an endless device
// would feed the reader without end, an oversized file would fill memory.
TEST(RunSequence, ProjectOrOutputThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
  struct Case {
    const char* name;
    void (*make)(const std::string& dir);
  };
  // Each case prepares one project or report file that is not a regular file or that is oversized;
  // the 65 MB file is one MB over the 64 MB limit.
  const Case cases[] = {
      {"project is a pipe", [](const std::string& d) { ASSERT_EQ(::mkfifo((d + "/wall.dv5d").c_str(), 0644), 0); }},
      {"project is a folder", [](const std::string& d) { std::filesystem::create_directory(d + "/wall.dv5d"); }},
      {"project links to an endless device",
       [](const std::string& d) { std::filesystem::create_symlink("/dev/zero", d + "/wall.dv5d"); }},
      {"project larger than 64 MB",
       [](const std::string& d) {
         writeFile(d + "/wall.dv5d", crlf(pinnedProject()));
         std::filesystem::resize_file(d + "/wall.dv5d", 65ull * 1024 * 1024);  // sparse: no disk used
       }},
      {"report is a pipe",
       [](const std::string& d) {
         writeFile(d + "/wall.dv5d", crlf(pinnedProject()));
         ASSERT_EQ(::mkfifo((d + "/wall.dv5o").c_str(), 0644), 0);
       }},
  };
  for (const Case& c : cases) {
    // Adds the case name to any failure reported inside this loop body.
    SCOPED_TRACE(c.name);
    TemporaryDirectory dir;
    writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
    c.make(dir.path());
    WorkingDirectory cwd(dir.path());
    EXPECT_EQ(runEngine(10), kRunNotPerformed);
  }
}

TEST(RunSequence, SecondRunReplacesOutputsWithIdenticalText) {
  TemporaryDirectory dir;
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  writeFile(dir.file("wall.dv5d"), crlf(pinnedProject()));
  setenv("DORVIK_FIXED_TIME", "2016-03-07 09:05:41", 1);
  WorkingDirectory cwd(dir.path());
  ASSERT_EQ(runEngine(10), kRunPerformed);
  const std::string report = readFile("wall.dv5o"), plot = readFile("wall.dv5p"), notes = readFile("wall.dv5r");
  // A 100000-byte report, longer than the real one, must be replaced whole rather than overwritten
  // in part, so the second run's report equals the first byte for byte.
  writeFile("wall.dv5o", std::string(100000, 'x'));
  ASSERT_EQ(runEngine(10), kRunPerformed);
  EXPECT_EQ(readFile("wall.dv5o"), report);
  EXPECT_EQ(readFile("wall.dv5p"), plot);
  EXPECT_EQ(readFile("wall.dv5r"), notes);
}

TEST(RunSequence, DateLineFollowsTheClockFields) {
  setenv("DORVIK_FIXED_TIME", "2016-13-07 09:05:41", 1);
  TemporaryDirectory dir;
  writeFile(dir.file("NAMES.dat"), namesFile(dir.path()));
  writeFile(dir.file("wall.dv5d"), crlf(pinnedProject()));
  {
    WorkingDirectory cwd(dir.path());
    ASSERT_EQ(runEngine(10), kRunPerformed);
  }
  const auto report = splitLines(readFile(dir.file("wall.dv5o")));
  EXPECT_TRUE(linesStartingWith(report, "               Date:").empty());
  EXPECT_EQ(report[26], "");
  EXPECT_EQ(report[27], "      Pinned wall" + std::string(59, ' '));
  // Restores the valid fixed time, since the environment change persists for the rest of the
  // process.
  setenv("DORVIK_FIXED_TIME", "2016-03-07 09:05:41", 1);
}

}  // namespace
}  // namespace dorvik::testing
