/*
 * Reads plot data fixtures and in-memory texts into TResultPlots through ReadPlotDataFile and
 * ReadPlotData. PlotProjectInfo supplies the unit system, increments, free height, layers, stage
 * levels and long-term marker, which decide point values, curve names, excavation level lines and
 * the DMS soil strip. Points are converted for English projects and left as read in SI. Shorter
 * curves or sets repeat their last point up to the longest, and a block with no results adds no
 * curve. A failure must return available false with a message, clear every plot and never crash.
 * That covers bad counts, truncation, a pipe, an overlong line and a missing file.
 */
#include "gui/graphics/PlotDataReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace dorvik {
namespace {

// DORVIK_SOURCE_DIR gives the source tree, where the fixtures live.
std::string fixture(const char* name) {
  return std::string(DORVIK_SOURCE_DIR) + "/tests/fixtures/model/plotdata/" + name;
}

// Ten 12 in increments give stations 0 to 10, and station 10 lies at 120 in, or 10 ft. The free
// height of 60 in becomes the 5.00 ft excavation level.
PlotProjectInfo englishProject() {
  PlotProjectInfo project;
  project.units = 1;
  project.incrementCount = 10;
  project.incrementLength = 12;
  project.freeHeight = 60;
  project.layers = {{1, 5}, {4, 10}};
  return project;
}

// The tolerance is 1e-12 scaled by 1 + |value|, so zeros and large values compare alike. at()
// throws on a missing point instead of reading past the end.
void expectPoint(const TGraphPlot& plot, int group, int curve, int point, double x, double y) {
  const TFloatPoint& p = plot.Curve(group, curve).Points.at(static_cast<std::size_t>(point));
  EXPECT_NEAR(p.x, x, 1e-12 * (1 + std::abs(x)))
      << plot.Name << " group " << group << " curve " << curve << " point " << point;
  EXPECT_NEAR(p.y, y, 1e-12 * (1 + std::abs(y)))
      << plot.Name << " group " << group << " curve " << curve << " point " << point;
}

// One problem in English units. Depths show in feet and moments in in-kips, and every plot is
// switched to unit system 1.
TEST(PlotDataReader, SingleEnglishProblemInFeetAndKips) {
  TResultPlots plots;
  const PlotReadResult result = ReadPlotDataFile(fixture("single.dv5p"), englishProject(), plots);
  ASSERT_TRUE(result.available) << result.error;
  EXPECT_EQ(result.largestPressurePointCount, 3);

  const TGraphPlot& distribution = plots[PlotId::LD];
  ASSERT_EQ(distribution.CurveCount(1), 1);
  EXPECT_EQ(distribution.PointCount(1), 3);
  expectPoint(distribution, 1, 0, 2, 5, 10);

  const TGraphPlot& combined = plots[PlotId::Combine];
  ASSERT_EQ(combined.CurveCount(1), 3);
  EXPECT_EQ(combined.CurveNameOf(1, 0), "Total Earth Pressure");
  EXPECT_EQ(combined.CurveNameOf(1, 1), "from Soils ");
  EXPECT_EQ(combined.CurveNameOf(1, 2), "from Surcharge Loads");
  expectPoint(combined, 1, 1, 0, 1e-7, 0);
  expectPoint(combined, 1, 2, 1, 0.5, 5);

  EXPECT_EQ(plots[PlotId::PY].CurveCount(1), 0);
  EXPECT_EQ(plots[PlotId::Inter].CurveCount(1), 1);

  // One point per station; the fictitious station below the tip is left out.
  const std::pair<PlotId, const char*> single[] = {{PlotId::Def, "Deflection"},
                                                   {PlotId::Mom, "Bending Moment"},
                                                   {PlotId::Shear, "Shear"},
                                                   {PlotId::Soil, "Net Reaction"},
                                                   {PlotId::LD, "Earth Pressure"}};
  for (const auto& [id, name] : single) {
    ASSERT_EQ(plots[id].CurveCount(1), 1);
    EXPECT_EQ(plots[id].CurveNameOf(1, 0), name);
  }
  // Eleven stations give 11 points. The extra row the file holds below the tip is dropped.
  for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil}) EXPECT_EQ(plots[id].PointCount(1), 11);
  expectPoint(plots[PlotId::Def], 1, 0, 10, 0.01, 10);
  // The excavation level (60 in) on the depth plots, in feet.
  for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS, PlotId::LD}) {
    ASSERT_EQ(plots[id].Levels.size(), 1u);
    EXPECT_EQ(plots[id].Levels[0].Text, "Excavation level: 5.00 ft");
    EXPECT_DOUBLE_EQ(plots[id].Levels[0].Depth, 5);
  }
  EXPECT_TRUE(plots[PlotId::PY].Levels.empty());
  expectPoint(plots[PlotId::Mom], 1, 0, 3, 3, 3);
  expectPoint(plots[PlotId::Shear], 1, 0, 4, 2, 4);
  expectPoint(plots[PlotId::Soil], 1, 0, 5, -5, 5);

  const TGraphPlot& three = plots[PlotId::DMS];
  EXPECT_TRUE(three.ShowThree);
  expectPoint(three, 1, 0, 1, 0.1, 1);
  expectPoint(three, 3, 0, 3, 3, 3);
  expectPoint(three, 4, 0, 4, 2, 4);

  // soil strip: the layers, then the wall at its length and at the free height, in feet
  ASSERT_EQ(three.CurveCount(2), 4);
  EXPECT_EQ(three.WallLineCount, 2);
  const struct {
    const char* name;
    double code, depth;
  } strip[] = {{" CLAY ", 1, 5}, {" SAND ", 7, 10}, {"PILE", 0, 10}, {"PILE", 0, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(three.Curve(2, i).Name, strip[i].name);
    expectPoint(three, 2, i, 0, strip[i].code, strip[i].depth);
  }

  EXPECT_EQ(plots[PlotId::Def].YCaption, "Depth (ft)");
  EXPECT_EQ(plots[PlotId::Mom].XCaption, "Bending Moment (in-kips)");
  EXPECT_EQ(plots[PlotId::MomEi].YCaption, "EI (kips-in^2)");
  EXPECT_EQ(three.XAxisText(1), "Deflection (in)");
  EXPECT_EQ(three.XAxisText(2), "Bending Moment (in-kips)");
  EXPECT_EQ(three.XAxisText(3), "Shear (kips)");
  EXPECT_EQ(three.YCaption3, "Depth (ft)");
  for (const TGraphPlot& plot : plots.All()) EXPECT_EQ(plot.Units(), 1) << plot.Name;
}

// Setting longTermMarker names the second curve of each depth plot Long-Term, and the first
// Short-Term. The shorter earth pressure curve is padded to 4 points with its last point.
TEST(PlotDataReader, LongTermProjectNamesAndPadsItsCurves) {
  TResultPlots plots;
  PlotProjectInfo project = englishProject();
  project.longTermMarker = 9;
  const PlotReadResult result = ReadPlotDataFile(fixture("longterm.dv5p"), project, plots);
  ASSERT_TRUE(result.available) << result.error;
  EXPECT_EQ(result.largestPressurePointCount, 4);

  const TGraphPlot& distribution = plots[PlotId::LD];
  ASSERT_EQ(distribution.CurveCount(1), 2);
  EXPECT_EQ(distribution.PointCount(1), 4);
  expectPoint(distribution, 1, 0, 1, 4, 10);
  expectPoint(distribution, 1, 0, 3, 4, 10);  // the shorter first curve repeats its last point
  expectPoint(distribution, 1, 1, 3, 7, 10);
  EXPECT_EQ(plots[PlotId::Combine].PointCount(1), 2);  // the first problem only

  const TGraphPlot& curves = plots[PlotId::PY];  // the sets of the last problem
  ASSERT_EQ(curves.CurveCount(1), 1);
  EXPECT_EQ(curves.PointCount(1), 33);
  // A generated set at 60 in depth is named in feet.
  EXPECT_EQ(curves.CurveNameOf(1, 0), "5.00 ft");  // depth 60 in
  expectPoint(curves, 1, 0, 0, -2, -200);

  for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS}) {
    ASSERT_EQ(plots[id].CurveCount(1), 2);
    EXPECT_EQ(plots[id].CurveNameOf(1, 0), "Short-Term");
    EXPECT_EQ(plots[id].CurveNameOf(1, 1), "Long-Term");
  }
  expectPoint(plots[PlotId::Def], 1, 1, 10, 0.2, 10);
  EXPECT_EQ(plots[PlotId::LD].CurveNameOf(1, 1), "Long-Term");
  expectPoint(plots[PlotId::Mom], 1, 1, 2, 6, 2);
  expectPoint(plots[PlotId::DMS], 4, 1, 5, 1, 5);
}

// Each construction stage digs to its own level: one line per stage, and
// none when the levels do not match the blocks of the plot data.
TEST(PlotDataReader, StagesMarkTheirOwnExcavationLevels) {
  const struct {
    std::vector<double> heights;
    std::vector<std::string> texts;
  } cases[] = {
      {{1, 1.5, 2.25}, {"Excavation, Stage 1: 1.00 m", "Excavation, Stage 2: 1.50 m", "Excavation, Stage 3: 2.25 m"}},
      {{0, 1.5, 2.25}, {"Excavation, Stage 2: 1.50 m", "Excavation, Stage 3: 2.25 m"}},  // no cut yet
      {{1, 1.5}, {}},
      {{1, 1.5, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    PlotProjectInfo project;
    project.units = 2;
    project.freeHeight = 1;
    project.stageFreeHeights = c.heights;
    TResultPlots plots;
    ASSERT_TRUE(ReadPlotDataFile(fixture("stages3.dv5p"), project, plots).available);
    for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS, PlotId::LD}) {
      const auto& levels = plots[id].Levels;
      ASSERT_EQ(levels.size(), c.texts.size()) << plots[id].Name << " with " << c.heights.size() << " levels";
      for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(levels[k].Text, c.texts[k]);
        // The levels match the last heights. With {0, 1.5, 2.25}, level k uses height k + 3 - 2,
        // which is 1.5 and then 2.25.
        EXPECT_DOUBLE_EQ(levels[k].Depth, c.heights[k + c.heights.size() - levels.size()]);
      }
    }
    EXPECT_TRUE(plots[PlotId::PY].Levels.empty());
  }
}

// Three stages in SI, with four 0.5 m increments and three layers. Values stay as read, and the
// first stage's earth pressure is all zeros.
TEST(PlotDataReader, ThreeStagesInSI) {
  TResultPlots plots;
  PlotProjectInfo project;
  project.units = 2;
  project.incrementCount = 4;
  project.incrementLength = 0.5;
  project.freeHeight = 1;
  project.layers = {{6, 3}, {7, 6}, {9, 8}};
  const PlotReadResult result = ReadPlotDataFile(fixture("stages3.dv5p"), project, plots);
  ASSERT_TRUE(result.available) << result.error;
  EXPECT_EQ(result.largestPressurePointCount, 2);

  const TGraphPlot& distribution = plots[PlotId::LD];
  ASSERT_EQ(distribution.CurveCount(1), 3);
  expectPoint(distribution, 1, 0, 1, 0, 0);  // the first stage has no pressure
  expectPoint(distribution, 1, 1, 1, 2, 2.5);
  expectPoint(distribution, 1, 2, 1, 5, 0);
  EXPECT_EQ(plots[PlotId::Combine].PointCount(1), 0);

  const TGraphPlot& curves = plots[PlotId::PY];
  ASSERT_EQ(curves.CurveCount(1), 2);
  EXPECT_EQ(curves.CurveNameOf(1, 1), "7.00 m");
  EXPECT_EQ(curves.PointCount(1), 3);
  expectPoint(curves, 1, 1, 2, 0.02, 8);  // the shorter set repeats its last point

  for (PlotId id : {PlotId::Shear, PlotId::LD})
    for (int k = 0; k < 3; ++k) EXPECT_EQ(plots[id].CurveNameOf(1, k), "Stage " + std::to_string(k + 1));
  // With no stageFreeHeights, the staged file gets no level line, although freeHeight is set.
  EXPECT_TRUE(plots[PlotId::Mom].Levels.empty()) << "no level of each stage, no line";
  EXPECT_EQ(plots[PlotId::Mom].PointCount(1), 5);    // stations 0 to 4
  expectPoint(plots[PlotId::Mom], 1, 2, 4, 120, 2);  // no conversion in SI

  const TGraphPlot& three = plots[PlotId::DMS];
  // Three layers plus two wall entries. A soil type with no name gets an empty name, which means
  // no fill.
  ASSERT_EQ(three.CurveCount(2), 5);
  EXPECT_EQ(three.Curve(2, 0).Name, "STRONG ROCK");
  expectPoint(three, 2, 1, 0, 10, 6);
  EXPECT_EQ(three.Curve(2, 2).Name, "");  // no such soil type: no fill
  expectPoint(three, 2, 2, 0, 0, 8);
  expectPoint(three, 2, 3, 0, 0, 2);
  expectPoint(three, 2, 4, 0, 0, 1);
  EXPECT_EQ(plots[PlotId::Def].YCaption, "Depth (m)");
  EXPECT_EQ(plots[PlotId::Shear].XCaption, "Shear (kN)");
  EXPECT_EQ(plots[PlotId::LM].YCaption, "Lateral Load (kN)");
  EXPECT_EQ(plots[PlotId::Soil].Units(), 2);
}

// Reuses the plots filled by a good read, so the failed read must clear the earlier results: no
// points in any group and no soil strip.
TEST(PlotDataReader, AFileCutShortLeavesNoPlots) {
  TResultPlots plots;
  ASSERT_TRUE(ReadPlotDataFile(fixture("longterm.dv5p"), englishProject(), plots).available);
  const PlotReadResult result = ReadPlotDataFile(fixture("truncated.dv5p"), englishProject(), plots);
  EXPECT_FALSE(result.available);
  EXPECT_EQ(result.error, "This file either invalid or incomplete.");
  for (const TGraphPlot& plot : plots.All()) {
    for (int group = 1; group <= 4; ++group) EXPECT_EQ(plot.PointCount(group), 0) << plot.Name;
    EXPECT_EQ(plot.CurveCount(2), 0) << plot.Name;
  }
  // The failure message is checked verbatim.
  EXPECT_STREQ(kPlotReadFailureMessage, "An error occured in running the main program.");
}

// Fed through TWordReader::FromText. Structural faults report their line and item, separated by
// \r. Huge counts and empty input end as the generic incomplete-file error, not a crash.
TEST(PlotDataReader, BadContentIsAReadErrorNeverACrash) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"-1\n", "Error on Line 1 Item 1\rA count of 0 or more was expected but not found."},
      {"0\n1 0\n0 2 1\n", "Error on Line 3 Item 1\rThe number of problems must be 1 or more."},
      {"0\n1 -3\n", "Error on Line 2 Item 2\rA count of 0 or more was expected but not found."},
      {"1\n0 x 0 0\n", "Error on Line 2 Item 2\rA floating point number was expected but not found."},
      {"0\n1 0\n2000000000 1 1\n0 0 0 0 0\n", "This file either invalid or incomplete."},
      {"0\n1 1\n5 1000000000\n1 1\n", "This file either invalid or incomplete."},
      {"", "This file either invalid or incomplete."},
  };
  for (const auto& c : cases) {
    TResultPlots plots;
    auto reader = TWordReader::FromText(c.text);
    const PlotReadResult result = ReadPlotData(reader, englishProject(), plots);
    EXPECT_FALSE(result.available) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
  TResultPlots plots;
  // A file that cannot be opened gives an error that names its path.
  const PlotReadResult missing = ReadPlotDataFile(fixture("missing.dv5p"), englishProject(), plots);
  EXPECT_FALSE(missing.available);
  EXPECT_NE(missing.error.find("missing.dv5p"), std::string::npos);
}

// Two problems, the first with one row less. Its curves repeat their last row, and with no layers
// the soil strip holds only the wall entries.
TEST(PlotDataReader, ProblemsWithFewerRowsRepeatTheirLastRow) {
  const char* text =
      "0\n2 0\n2 2 2\n0 1 2 3 4\n1 5 6 7 8\n"
      "0\n2 0\n2 3 2\n0 0 0 0 0\n1 1 1 1 1\n2 2 2 2 2\n";
  TResultPlots plots;
  auto reader = TWordReader::FromText(text);
  ASSERT_TRUE(ReadPlotData(reader, PlotProjectInfo{}, plots).available);
  // Without the row below the tip: one row and two rows.
  EXPECT_EQ(plots[PlotId::Def].PointCount(1), 2);
  expectPoint(plots[PlotId::Def], 1, 0, 1, 1, 0);
  expectPoint(plots[PlotId::DMS], 3, 0, 1, 2, 0);
  expectPoint(plots[PlotId::DMS], 4, 1, 1, 1, 1);
  EXPECT_EQ(plots[PlotId::DMS].CurveCount(2), 2);  // no layers: only the wall entries
  EXPECT_EQ(plots[PlotId::DMS].WallLineCount, 0);
}

// A run that stopped with an error writes its last block without results
// (and without earth pressure when it stopped before that): the block gets
// no curve, never one of zeros that reads as a wall that did not move.
TEST(PlotDataReader, ABlockThatStoppedWithAnErrorGetsNoCurve) {
  // The first two cases follow two analysed blocks with a third block that holds no results. They
  // differ only in whether that block's earth pressure is present, which gives 3 or 2 pressure
  // curves against 2 depth curves. The last case is a lone unanalysed block: no depth curve, one
  // pressure curve.
  const std::string analysed = "1\n0 5 4 1\n2 0\n3 2 2\n0 1 2 3 4\n1 5 6 7 8\n";
  const struct {
    std::string text;
    int depthCurves;
    int pressureCurves;
  } cases[] = {
      {analysed + analysed + "1\n0 7 6 1\n2 0\n3 0 2\n", 2, 3},
      {analysed + analysed + "0\n2 0\n3 0 2\n", 2, 2},
      {"1\n0 5 4 1\n2 0\n1 0 2\n", 0, 1},
  };
  for (const auto& c : cases) {
    TResultPlots plots;
    auto reader = TWordReader::FromText(c.text);
    ASSERT_TRUE(ReadPlotData(reader, PlotProjectInfo{}, plots).available) << c.text;
    for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS})
      EXPECT_EQ(plots[id].CurveCount(1), c.depthCurves) << plots[id].Name << "\n" << c.text;
    EXPECT_EQ(plots[PlotId::DMS].CurveCount(3), c.depthCurves) << c.text;
    EXPECT_EQ(plots[PlotId::LD].CurveCount(1), c.pressureCurves) << c.text;
    for (int k = 0; k < plots[PlotId::Mom].CurveCount(1); ++k) expectPoint(plots[PlotId::Mom], 1, k, 0, 2, 0);
  }
}

// A generated set's number is a depth in project length units: 2.5 m, or 99 in / 12 = 8.25 ft. An
// external set's number is a station, multiplied by the increment: 25 × 0.25 = 6.25 m, or 10 × 6
// in = 60 in = 5.00 ft.
TEST(PlotDataReader, CurveSetsAreNamedByDepthWithTheUnit) {
  PlotProjectInfo si;
  si.units = 2;
  si.incrementLength = 0.25;
  PlotProjectInfo english;
  english.units = 1;
  english.incrementLength = 6;
  const struct {
    const PlotProjectInfo& project;
    bool external;
    double number;
    const char* name;
  } cases[] = {
      {si, false, 2.5, "2.50 m"},       // a generated set's depth
      {si, true, 25, "6.25 m"},         // an external set's station 25 on 0.25 m increments
      {english, false, 99, "8.25 ft"},  // 99 in
      {english, true, 10, "5.00 ft"},   // station 10 on 6 in increments
  };
  for (const auto& c : cases) {
    PlotProjectInfo project = c.project;
    project.externalCurves = c.external;
    EXPECT_EQ(CurveSetName(c.number, project), c.name);
  }
}

// ResetPlotChoices clears titles, sets TitleOnTop back to true and empties renamed legend lists.
TEST(PlotDataReader, NewAndOpenResetTheGraphTitlesAndLegendNames) {
  TResultPlots plots;
  plots[PlotId::PY].Title = "Curves of project A";
  plots[PlotId::PY].TitleOnTop = false;
  plots[PlotId::Def].CurveNames = {"renamed"};
  ResetPlotChoices(plots);
  EXPECT_EQ(plots[PlotId::PY].Title, "");
  EXPECT_TRUE(plots[PlotId::PY].TitleOnTop);
  EXPECT_TRUE(plots[PlotId::Def].CurveNames.empty());
}

// Starts the search one character before the end, so a trailing newline is skipped. Prefixes that
// end inside the last word could still parse a shorter number, so they are left out. Every 7th
// length before that must fail, and the whole text must succeed.
TEST(PlotDataReader, EveryShorterPrefixOfAFileFails) {
  std::ifstream file(fixture("longterm.dv5p"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  // Cutting at the last word of the file still reads all of its values.
  const std::size_t lastWordStart = text.find_last_of(" \n", text.size() - 2) + 1;
  for (std::size_t length = 0; length < lastWordStart; length += 7) {
    TResultPlots plots;
    auto reader = TWordReader::FromText(std::string_view(text).substr(0, length));
    EXPECT_FALSE(ReadPlotData(reader, englishProject(), plots).available) << length;
  }
  TResultPlots plots;
  auto reader = TWordReader::FromText(text);
  EXPECT_TRUE(ReadPlotData(reader, englishProject(), plots).available);
}

// Opening a FIFO for reading blocks until a writer appears, so this test finishes only if the
// reader refuses it as a non-regular file first.
TEST(PlotDataReader, PipesAndOverlongLinesAreReadErrorsNamingTheFile) {
  const std::string fifo = ::testing::TempDir() + "plot_data_fifo.dv5p";
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string longLine = ::testing::TempDir() + "plot_data_long_line.dv5p";
  std::ofstream(longLine, std::ios::binary) << "1\n" << std::string(2 << 20, '0') << "\n";
  const std::pair<std::string, std::string> cases[] = {
      {fifo, " could not be read: it is a pipe, not a regular file"},
      {longLine, " could not be read: line 2 is longer than 1 MB"},
  };
  for (const auto& [path, reason] : cases) {
    TResultPlots plots;
    const PlotReadResult result = ReadPlotDataFile(path, englishProject(), plots);
    EXPECT_FALSE(result.available);
    EXPECT_EQ(result.error, "The file " + path + reason);
  }
  // Removes the pipe and the long file from the shared temp folder, so a later run's mkfifo does
  // not find one already there.
  std::filesystem::remove(fifo);
  std::filesystem::remove(longLine);
}

}  // namespace
}  // namespace dorvik
