/*
 * Calls WriteExportWorkbook on made-up plots and reads the result back through the Python dump.
 * The workbook holds a Legend sheet, then a Page_n data sheet and a Plot_n chart sheet for each
 * plot. The Legend lists each plot's number, caption and status, with links to its sheets. The
 * optional callback reports, for each plot in turn, the data step, the chart step and completion.
 * The final test runs without the reader and checks the failure paths. It expects an EExportError,
 * and it expects that an existing file at the target keeps its content and that nothing written
 * aside is left behind.
 */
#include "gui/export/WorkbookWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gui/export/ExportLayout.h"
#include "tests/gui/export/ExportTestSupport.h"

namespace dorvik {
namespace {

using testing::DumpWorkbook;
using ::testing::HasSubstr;
using testing::MadeUpPlot;
using ::testing::Not;
using testing::ScratchFolder;

// Raw bytes of the file, or an empty string if it cannot be opened.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every other entry adds 100, so the count is 1 only when the named file is the folder's sole
// entry. A leftover temporary file makes it fail.
bool onlyFile(const ScratchFolder& folder, const std::string& name) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    count += entry.path().filename() == name ? 1 : 100;
  return count == 1;
}

TEST(WorkbookWriter, SheetsCellsLinksAndChartsReadBackIndependently) {
  if (!testing::HaveWorkbookReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ScratchFolder folder("export-book");
  TGraphPlot deflection = MadeUpPlot("Deflection vs Depth", 14, 20, true);
  // Two values that 15-digit rounding changes. Point 1 lands in row 7 (data starts in row 6), as
  // 0.3 and 1234.56789012346.
  deflection.Curve(1, 0).Points[1] = {0.1 + 0.2, 1234.56789012345678};
  TGraphPlot curves = MadeUpPlot("p-y Curves", 3, 9, false);
  curves.CurveName = "Depth";
  curves.XCaption = "y";
  curves.YCaption = "p";
  curves.YUnits = "F/L";
  // Unit system 2 turns the p-y axis texts into y (m) and p (kN/m), as the dump expects below.
  curves.SetUnits(2);
  std::vector<std::string> progress;
  WriteExportWorkbook(folder.File("wall.xlsx"), {&deflection, &curves},
                      [&](int j, const std::string& status) { progress.push_back(std::to_string(j) + " " + status); });
  // The callback's first argument is the plot number, counted from 1.
  EXPECT_EQ(progress, (std::vector<std::string>{"1 In Progress, Data", "1 In Progress, Chart", "1 Complete",
                                                "2 In Progress, Data", "2 In Progress, Chart", "2 Complete"}));
  EXPECT_TRUE(onlyFile(folder, "wall.xlsx"));

  const std::string dump = DumpWorkbook(folder.File("wall.xlsx"));
  EXPECT_THAT(dump, HasSubstr("sheets Legend,Page_1,Plot_1,Page_2,Plot_2\n"));
  // Legend: bold headings, numbers, captions, links, statuses.
  for (const char* line :
       {"cell Legend!B2 s '     N    '\n", "cell Legend!C2 s '                             Plot Name  ",
        "cell Legend!F2 s '          Status          '\n", "bold Legend!B2\n", "bold Legend!F2\n",
        "cell Legend!B3 n 1\n", "cell Legend!B4 n 2\n", "cell Legend!C3 s 'Deflection vs Depth'\n",
        "cell Legend!D3 s 'Page_1'\n", "link Legend!D3 Page_1!A1\n", "cell Legend!E3 s 'Plot_1'\n",
        "cell Legend!F3 s 'Complete'\n", "cell Legend!C4 s 'p-y Curves'\n", "link Legend!D4 Page_2!A1\n",
        "cell Legend!F4 s 'Complete'\n", "width Legend!C 68"})
    EXPECT_THAT(dump, HasSubstr(line));
  // Data sheet: title rows, link back, curve names and numeric points.
  for (const char* line :
       {"cell Page_1!A1 s 'Deflection vs Depth'\n", "cell Page_1!A2 s 'X'\n", "cell Page_1!B2 s 'Deflection (in)'\n",
        "cell Page_1!A3 s 'Y'\n", "cell Page_1!B3 s 'Depth (ft)'\n", "cell Page_1!G1 s 'Go to Legend Page'\n",
        "link Page_1!G1 Legend!A1\n", "cell Page_1!A4 s 'Load #1'\n", "cell Page_1!AA4 s 'Load #14'\n",
        "cell Page_1!A5 s 'X'\n", "cell Page_1!B5 s 'Y'\n", "cell Page_1!AB5 s 'Y'\n", "cell Page_1!A7 n 0.3\n",
        "cell Page_1!B7 n 1234.56789012346\n", "cell Page_1!AA25 n 19\n", "cell Page_1!AB25 n 134.75\n",
        "cell Page_2!B2 s 'y (m)'\n", "cell Page_2!B3 s 'p (kN/m)'\n", "cell Page_2!E4 s 'Depth3'\n"})
    EXPECT_THAT(dump, HasSubstr(line));
  // Curve 14 has index 13, so its last point, p = 19, is x 19 and y 130 + 19/4 = 134.75, in
  // AA25/AB25. Twenty points fill rows 6 to 25, so row 26 must be empty.
  EXPECT_THAT(dump, Not(HasSubstr("Page_1!A26")));
  // Charts: scatter with lines and markers, one series per curve.
  for (const char* line :
       {"scatterStyle lineMarker\n", "autoTitleDeleted 1\n", "series Load #1 Page_1!$A$6:$A$25 Page_1!$B$6:$B$25\n",
        "series Load #14 Page_1!$AA$6:$AA$25 Page_1!$AB$6:$AB$25\n",
        "series Depth3 Page_2!$E$6:$E$14 Page_2!$F$6:$F$14\n"})
    EXPECT_THAT(dump, HasSubstr(line));
  // Legends on the right with a black border and a white interior.
  EXPECT_THAT(dump, HasSubstr("legend r fill=FFFFFF border=000000\n"));
  // The depth plot's value axis runs downwards, the p-y plot's upwards.
  EXPECT_THAT(dump, HasSubstr("axis l maxMin grid=True title=Depth (ft)\n"));
  // The deflection plot has XOnTop set, so its category axis is on top and not reversed.
  EXPECT_THAT(dump, HasSubstr("axis t minMax grid=True title=Deflection (in)\n"));
  // The p-y plot has XOnTop false, and its value axis keeps its normal upward direction.
  EXPECT_THAT(dump, HasSubstr("axis l minMax grid=True title=p (kN/m)\n"));
}

TEST(WorkbookWriter, NothingCheckedGivesTheLegendSheetAlone) {
  if (!testing::HaveWorkbookReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ScratchFolder folder("export-empty");
  // An empty plot list still gives a workbook: the Legend headings alone, with no rows and no
  // chart.
  WriteExportWorkbook(folder.File("empty.xlsx"), {});
  const std::string dump = DumpWorkbook(folder.File("empty.xlsx"));
  EXPECT_THAT(dump, HasSubstr("sheets Legend\n"));
  EXPECT_THAT(dump, HasSubstr("cell Legend!E2 s '  Chart Name  '\n"));
  EXPECT_THAT(dump, Not(HasSubstr("Legend!B3")));
  EXPECT_THAT(dump, Not(HasSubstr("chart ")));
}

TEST(WorkbookWriter, SixtyCurvesAndAnEmptyPlotStillGiveValidSeries) {
  if (!testing::HaveWorkbookReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ScratchFolder folder("export-wide");
  // Sixty curves need 120 columns. Curve 60 takes columns 119 and 120, which are DO (4 × 26 + 15)
  // and DP.
  const TGraphPlot wide = MadeUpPlot("p-y Curves", 60, 3, false);
  // No curves and no points still give one series, with an empty name and a single-row A6:A6
  // range, so the chart references stay valid.
  const TGraphPlot empty = MadeUpPlot("Shear vs Depth", 0, 0, true);
  WriteExportWorkbook(folder.File("wide.xlsx"), {&wide, &empty});
  const std::string dump = DumpWorkbook(folder.File("wide.xlsx"));
  EXPECT_THAT(dump, HasSubstr("series Load #60 Page_1!$DO$6:$DO$8 Page_1!$DP$6:$DP$8\n"));
  EXPECT_THAT(dump, HasSubstr("series  Page_2!$A$6:$A$6 Page_2!$B$6:$B$6\n"));
}

TEST(WorkbookWriter, FailureLeavesNothingHalfWrittenAndKeepsTheOldFile) {
  ScratchFolder folder("export-fail");
  const TGraphPlot plot = MadeUpPlot("Moment vs Depth", 2, 5, true);
  // A folder that does not exist.
  EXPECT_THROW(WriteExportWorkbook(folder.File("missing/wall.xlsx"), {&plot}), EExportError);
  // A plot wider than a worksheet: refused before anything is written.
  { std::ofstream(folder.File("wall.xlsx")) << "old"; }
  // 8193 curves need 16386 columns, past the 16384 a worksheet has. This is caught before anything
  // is written, even though the first plot is fine.
  const TGraphPlot tooWide = MadeUpPlot("p-y Curves", 8193, 1, false);
  try {
    WriteExportWorkbook(folder.File("wall.xlsx"), {&plot, &tooWide});
    ADD_FAILURE() << "a plot of 8193 curves was written";
  } catch (const EExportError& error) {
    EXPECT_THAT(error.what(), HasSubstr("more curves than a worksheet has columns"));
  }
  // A target that is a folder: written aside, then the rename fails.
  std::filesystem::create_directories(folder.File("taken.xlsx/inside"));
  EXPECT_THROW(WriteExportWorkbook(folder.File("taken.xlsx"), {&plot}), EExportError);
  EXPECT_EQ(fileText(folder.File("wall.xlsx")), "old");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only these two names remain, so the file written aside was removed when the rename failed.
  EXPECT_EQ(names, (std::vector<std::string>{"taken.xlsx", "wall.xlsx"}));
}

}  // namespace
}  // namespace dorvik
