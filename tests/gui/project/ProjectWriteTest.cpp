// Writing: the new project's file, the conversions between table and file
// units, the switches that empty tables, and saving that never damages the
// file it replaces.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <limits>
#include <locale>

namespace dorvik {
namespace {

using test::crlf;
using test::readBytes;

TEST(ProjectWrite, NewProjectWritesTheDefaults) {
  TInputTables tables;
  TProgramData project(tables);
  EXPECT_EQ("New Wall", project.Title);
  EXPECT_EQ("NewWall.dv5d", project.FileName);
  EXPECT_EQ(0, project.IncrementCount);
  // The expected text pins every default line of a fresh project, each closed by CR LF, so any
  // change to a default value or to the line order fails here.
  EXPECT_EQ(
      crlf({"New Wall", "1 0\t1\t0\t2\t2 0 1 0 0", "0 0\t100\t1E-5\t0\t0", "0\t1\t1\t0", "0", "0",
            "0\t0\t0\t0\t0\t1\t1\t0", "0\t0\t0\t0\t0\t0", "0", "1", "1 0 ", "0 0 0.0  0 0 0 ", "0 0 0.0  0 0 0 ", "0"}),
      project.ProjectText());
}

TEST(ProjectWrite, EnglishSoilLayerIsWrittenInInchesAndPoundsPerCubicInch) {
  TInputTables tables;
  TProgramData project(tables);
  TGridTable& soils = project.Table(TableRole::SoilLayers);
  soils.Data(1, 0).SetFloat(10);  // ft
  TGridTable* clay = soils.Data(2, 0).SubTable();
  ASSERT_NE(nullptr, clay);
  clay->Data(0, 0).SetFloat(110);   // lb/ft3
  clay->Data(1, 0).SetFloat(1000);  // lb/ft2
  const std::string text = project.ProjectText();
  // The 10 ft layer bottom is written as 120 in, 110 lb/ft3 / 1728 gives 0.063657407 lb/in3 and
  // 1000 lb/ft2 / 144 gives 6.9444444.
  EXPECT_NE(std::string::npos, text.find("\r\n1 120 \r\n0.063657407 6.9444444 0.0  0 0 0 \r\n"));

  test::ScratchFolder folder;
  project.SaveAs(folder.file("soil.dv5d"));
  TInputTables again;
  auto read = TProgramData::LoadFromFile(again, folder.file("soil.dv5d"), 1);
  TGridTable& readSoils = read->Table(TableRole::SoilLayers);
  // Reading divides back; the unit weight gets a looser tolerance because the file keeps only
  // eight significant digits of a value divided by 1728.
  EXPECT_NEAR(10, static_cast<double>(readSoils.Data(1, 0).AsFloat()), 1e-12);
  EXPECT_NEAR(110, static_cast<double>(readSoils.Data(2, 0).SubTable()->Data(0, 0).AsFloat()), 1e-5);
}

// The file keeps 8 significant digits in inches and per cubic inch; what
// the engineer typed in feet and per cubic foot comes back exactly, and
// the file written again is the same.
TEST(ProjectWrite, ValuesKeptInOtherUnitsComeBackAsTyped) {
  TInputTables tables;
  TProgramData project(tables);
  // Both switches are on, so the p-y modifier and pressure tables are written and read back rather
  // than emptied.
  project.ApplyPYModification = true;
  project.UserEarthPressure = true;
  TGridTable& soils = project.Table(TableRole::SoilLayers);
  TGridTable& pyMod = project.Table(TableRole::PYModifiers);
  TGridTable& distributed = project.Table(TableRole::UserPressure);
  TGridTable* clay = soils.Data(2, 0).SubTable();
  ASSERT_NE(nullptr, clay);
  const struct {
    TGridTable* table;
    int col, row;
    double typed;
  } cases[] = {{&soils, 1, 0, 12.3},       {clay, 0, 0, 120},         {clay, 0, 1, 115},
               {clay, 1, 0, 1000},         {clay, 1, 1, 1234.5678},   {&pyMod, 0, 0, 7.7},
               {&distributed, 0, 0, 12.3}, {&distributed, 1, 0, 100}, {&distributed, 1, 1, 0.1}};
  for (const auto& c : cases) {
    // Rows are added where a case reaches past the current rows, as clay row 1 and pressure row 1
    // do.
    if (c.table->RowCount() <= c.row) c.table->SetRowCount(c.row + 1);
    c.table->Data(c.col, c.row).SetFloat(c.typed);
  }
  // These cells are not checked; they fill the rest of the rows the cases write into.
  pyMod.Data(1, 0).SetFloat(1);
  pyMod.Data(2, 0).SetFloat(1);
  distributed.Data(0, 1).SetFloat(20);

  test::ScratchFolder folder;
  project.SaveAs(folder.file("typed.dv5d"));
  const std::string written = readBytes(folder.file("typed.dv5d"));
  TInputTables again;
  auto read = TProgramData::LoadFromFile(again, folder.file("typed.dv5d"), 1);
  ASSERT_FALSE(read->IncompletelyRead) << read->ReadFailure;
  const TGridTable* readTables[] = {&read->Table(TableRole::SoilLayers),
                                    read->Table(TableRole::SoilLayers).Data(2, 0).SubTable(),
                                    &read->Table(TableRole::PYModifiers), &read->Table(TableRole::UserPressure)};
  const TGridTable* typedTables[] = {&soils, clay, &pyMod, &distributed};
  for (const auto& c : cases) {
    // The position of the case's table in typedTables picks the read table, since readTables lists
    // the same four tables in the same order.
    const auto k = static_cast<std::size_t>(std::find(std::begin(typedTables), std::end(typedTables), c.table) -
                                            std::begin(typedTables));
    // Exact equality: the trip to inches and back must restore the typed double, 1234.5678 lb/ft2
    // included, not merely come near it.
    EXPECT_EQ(static_cast<double>(readTables[k]->Data(c.col, c.row).AsFloat()), c.typed)
        << "table " << k << " column " << c.col << " row " << c.row;
  }
  // Saving the read project again must give the same bytes, so a load and save cycle does not
  // drift.
  read->SaveAs(folder.file("again.dv5d"));
  EXPECT_EQ(readBytes(folder.file("again.dv5d")), written);
}

TEST(ProjectWrite, SiTiebackAreaIsWrittenInSquareMetres) {
  test::ScratchFolder folder;
  TInputTables tables;
  TProgramData project(tables);
  // Units 2 is the SI setting the test name refers to, with the area typed in mm2.
  project.SetUnits(2);
  project.ApplyTiebacks = true;
  TGridTable& tiebacks = project.Table(TableRole::Tiebacks);
  tiebacks.Data(0, 0).SetFloat(2);
  tiebacks.Data(1, 0).SetFloat(500);  // mm2
  tiebacks.Data(2, 0).SetFloat(200000000);
  project.SaveAs(folder.file("tie.dv5d"));
  // 500 mm2 / 1e6 gives 0.0005 m2; the depth 2 and the 2E8 value are written as typed.
  EXPECT_NE(std::string::npos, readBytes(folder.file("tie.dv5d")).find("\r\n2\t0.0005\t2E8\t0\t0\t0\t0\r\n"));

  TInputTables again;
  auto read = TProgramData::LoadFromFile(again, folder.file("tie.dv5d"), 1);
  EXPECT_NEAR(500, static_cast<double>(read->Table(TableRole::Tiebacks).Data(1, 0).AsFloat()), 1e-9);
}

TEST(ProjectWrite, SiltItemsTakeCohesionBeforeFrictionAngle) {
  TInputTables tables;
  TProgramData project(tables);
  project.SetUnits(2);
  TGridTable& soils = project.Table(TableRole::SoilLayers);
  // Soil type 5 is the silt whose table column order, friction angle then cohesion, is the reverse
  // of the file order.
  soils.Data(0, 0).SetInteger(5);
  soils.Data(1, 0).SetFloat(4);
  TGridTable* silt = soils.Data(2, 0).SubTable();
  ASSERT_NE(nullptr, silt);
  for (int row = 0; row < 2; ++row) {
    silt->Data(0, row).SetFloat(18);
    silt->Data(1, row).SetFloat(30);   // friction angle
    silt->Data(2, row).SetFloat(200);  // cohesive strength
  }
  // The line "5 4" holds the type and bottom; each item line lists 200 before 30.
  EXPECT_NE(std::string::npos, project.ProjectText().find("\r\n5 4 \r\n18 200 30 0 0 0 \r\n18 200 30 0 0 0 \r\n"));
}

TEST(ProjectWrite, SwitchedOffOptionWritesCountZeroAndReopensWithItsMinimumRow) {
  test::ScratchFolder folder;
  TInputTables tables;
  TProgramData project(tables);
  project.ApplyConcentratedLoads = false;
  // The table holds a value, yet with the option off the save clears it.
  project.Table(TableRole::ConcentratedLoads).Data(3, 0).SetFloat(1000);
  project.SaveAs(folder.file("c.dv5d"));
  // Saving itself drops the rows from the table, not only from the written count.
  EXPECT_EQ(0, project.Table(TableRole::ConcentratedLoads).RowCount());
  EXPECT_NE(std::string::npos, readBytes(folder.file("c.dv5d")).find("0\t1\t1\t0\r\n0\r\n0\r\n"));

  TInputTables again;
  auto read = TProgramData::LoadFromFile(again, folder.file("c.dv5d"), 1);
  EXPECT_FALSE(read->ApplyConcentratedLoads);
  // A zero count reads back as one row, the least the table keeps.
  EXPECT_EQ(1, read->Table(TableRole::ConcentratedLoads).RowCount());
}

TEST(ProjectWrite, LastStiffnessRowIsMadeConstant) {
  TInputTables tables;
  TProgramData project(tables);
  TGridTable& stiffness = project.Table(TableRole::WallStiffness);
  stiffness.SetRowCount(2);
  // Both rows start with 2 in column 2.
  stiffness.Data(2, 0).SetInteger(2);
  stiffness.Data(2, 1).SetInteger(2);
  // Called only for its effect on the table: writing sets the last row's column 2 to 1 and leaves
  // the earlier row alone.
  project.ProjectText();
  EXPECT_EQ(2, stiffness.Data(2, 0).AsInteger());
  EXPECT_EQ(1, stiffness.Data(2, 1).AsInteger());
}

TEST(ProjectWrite, LongTermBlockFollowsMarkerNineAndEndsWithZero) {
  TInputTables tables;
  TProgramData project(tables);
  project.LongTermAnalysis = true;
  const std::string text = project.ProjectText();
  const std::string shortBlock = text.substr(0, text.find("\r\n9\r\n"));
  ASSERT_NE(std::string::npos, text.find("\r\n9\r\n"));
  EXPECT_EQ(shortBlock + "\r\n9\r\n" + shortBlock + "\r\n0\r\n", text);
}

TEST(ProjectWrite, TitleLongerThanSeventyCharactersStaysWhole) {
  TInputTables tables;
  TProgramData project(tables);
  project.Title = std::string(80, 'T');
  // 82 is the 80 title characters plus CR LF.
  EXPECT_EQ(std::string(80, 'T') + "\r\n", project.ProjectText().substr(0, 82));
}

TEST(ProjectWrite, ValueThatIsNotFiniteIsRefusedAndTheOldFileStays) {
  test::ScratchFolder folder;
  const std::string file = folder.file("w.dv5d");
  test::writeBytes(file, "old content");
  TInputTables tables;
  TProgramData project(tables);
  project.FileName = file;
  project.MaxDeflection = std::numeric_limits<double>::infinity();
  // The infinite value makes the save throw before the existing file is replaced.
  EXPECT_THROW(project.SaveToFile(), ProjectWriteError);
  EXPECT_EQ("old content", readBytes(file));
}

TEST(ProjectWrite, SaveReplacesAnExistingFile) {
  test::ScratchFolder folder;
  const std::string file = folder.file("w.dv5d");
  test::writeBytes(file, "old content");
  TInputTables tables;
  TProgramData project(tables);
  project.FileName = file;
  // Set so this save is not skipped as unchanged; afterwards the flag is clear and no .saving~
  // temporary file remains.
  project.Modified = true;
  project.SaveToFile();
  EXPECT_EQ(project.ProjectText(), readBytes(file));
  EXPECT_FALSE(project.IsModified());
  EXPECT_FALSE(fileExists(file + ".saving~"));
}

// A Save without changes leaves the file as it is: the results of the run
// before do not turn older than the project. A change is written.
TEST(ProjectWrite, SaveWithoutChangesLeavesTheFileAndItsTimeAsTheyAre) {
  // Runs once with a single stage and once with three stages.
  for (const int stages : {1, 3}) {
    test::ScratchFolder folder;
    const std::string file = folder.file("w.dv5d");
    TInputTables tables;
    TProgramData project(tables);
    project.FileName = file;
    if (stages > 1) project.ApplyStageCount(stages);
    project.SaveToFile();
    // The time is moved 10 s back so that a rewrite shows as a different time even within the
    // clock's resolution.
    const auto earlier = std::filesystem::last_write_time(file) - std::chrono::seconds(10);
    std::filesystem::last_write_time(file, earlier);
    // No change since the last save, so the file must not be rewritten.
    project.SaveToFile();
    EXPECT_EQ(std::filesystem::last_write_time(file), earlier) << stages << " stage(s)";
    project.Title = "Changed";
    project.SaveToFile();
    EXPECT_NE(std::filesystem::last_write_time(file), earlier) << stages << " stage(s)";
    // rfind at position 0 checks that the file starts with the new title.
    EXPECT_EQ(readBytes(file).rfind("Changed\r\n", 0), 0u) << stages << " stage(s)";
  }
}

}  // namespace
}  // namespace dorvik

namespace dorvik {
namespace {

// Comma decimals and dot grouping by three, to show that reading and writing the file do not
// follow the global locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(ProjectWrite, CommaDecimalLocaleReadsAndWritesTheSameBytes) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, test::fixture("current_long_term.dv5d"), 1);
  const bool incomplete = project->IncompletelyRead;
  project->SaveAs(folder.file("comma.dv5d"));
  // The earlier global locale comes back right after the save, before any check runs.
  std::locale::global(previous);
  EXPECT_FALSE(incomplete) << project->ReadFailure;
  // A fixture read and saved under the comma locale must reproduce its bytes exactly.
  EXPECT_EQ(readBytes(test::fixture("current_long_term.dv5d")), readBytes(folder.file("comma.dv5d")));
}

}  // namespace
}  // namespace dorvik
