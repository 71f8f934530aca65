// Every generation of the project data file read and written again in the
// current format; the current format comes back byte for byte.
#include "gui/project/ProgramData.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

using test::fixture;
using test::readBytes;

// One fixture to read, the kind passed to LoadFromFile for it, and the fixture whose bytes the
// saved file must equal.
struct GenerationCase {
  const char* input;
  int kind;
  const char* expected;
};

class GenerationRoundTrip : public ::testing::TestWithParam<GenerationCase> {};

// SaveAs must also adopt the new name as FileName and clear the modified flag, because the written
// file now matches the project.
TEST_P(GenerationRoundTrip, ReadThenSaveGivesTheCurrentFormat) {
  const GenerationCase& c = GetParam();
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, fixture(c.input), c.kind);
  ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  const std::string out = folder.file("out.dv5d");
  project->SaveAs(out);
  EXPECT_EQ(readBytes(fixture(c.expected)), readBytes(out));
  EXPECT_EQ(out, project->FileName);
  EXPECT_FALSE(project->IsModified());
}

// Kinds 2 to 4 read older generations, and each must produce the matching _as_current fixture. The
// last three rows read those expected files again as kind 1, so writing the current format and
// reading it back gives the same bytes.
INSTANTIATE_TEST_SUITE_P(Files, GenerationRoundTrip,
                         ::testing::Values(GenerationCase{"current_long_term.dv5d", 1, "current_long_term.dv5d"},
                                           GenerationCase{"previous.dv4d", 2, "previous_as_current.dv5d"},
                                           GenerationCase{"version3.dvd", 3, "version3_as_current.dv5d"},
                                           GenerationCase{"version2.dvd", 4, "version2_as_current.dv5d"},
                                           GenerationCase{"previous_as_current.dv5d", 1, "previous_as_current.dv5d"},
                                           GenerationCase{"version3_as_current.dv5d", 1, "version3_as_current.dv5d"},
                                           GenerationCase{"version2_as_current.dv5d", 1, "version2_as_current.dv5d"}));

// The file holds values in its own units while the tables hold display units. The notes at each
// check give the conversion, for example 120 in read back as 10 ft and 480 in as 40 ft.
TEST(GenerationRead, CurrentFileFillsSwitchesScalarsAndTablesInDisplayUnits) {
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, fixture("current_long_term.dv5d"), 1);
  ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  const TProgramData& p = *project;
  EXPECT_EQ("Full Wall", p.Title);
  EXPECT_EQ(1, p.Units);
  EXPECT_EQ(40, p.IncrementCount);
  EXPECT_DOUBLE_EQ(6, p.IncrementLength);
  EXPECT_DOUBLE_EQ(120, p.FreeHeight);
  EXPECT_DOUBLE_EQ(12, p.ActiveWidth);
  EXPECT_DOUBLE_EQ(24, p.PYWidth);
  EXPECT_DOUBLE_EQ(1.5, p.TopSurcharge);
  EXPECT_EQ(3, p.EarthPressureChoice);
  EXPECT_TRUE(p.GenerateEarthPressure);
  EXPECT_TRUE(p.GeneratePY);
  EXPECT_TRUE(p.LongTermAnalysis);
  // This fixture turns on every one of the eight apply switches, so each must read as true.
  for (bool on : {p.ApplyRestraints, p.ApplyConcentratedLoads, p.ApplySprings, p.ApplyTiebacks, p.ApplyPYModification,
                  p.ApplyExternalPY, p.ApplyMomentEI, p.ApplySurcharge})
    EXPECT_TRUE(on);

  TGridTable& soils = p.Table(TableRole::SoilLayers);
  ASSERT_EQ(2, soils.RowCount());
  EXPECT_EQ(4, soils.Data(0, 0).AsInteger());
  EXPECT_NEAR(10, static_cast<double>(soils.Data(1, 0).AsFloat()), 1e-9);  // 120 in = 10 ft
  // Column 2 of the second soil row links to a sub-table of that layer's values. The assertion
  // stops the test on a null link before any cell of it is read.
  TGridTable* clay = soils.Data(2, 1).SubTable();
  ASSERT_NE(nullptr, clay);
  EXPECT_NEAR(110, static_cast<double>(clay->Data(0, 0).AsFloat()), 1e-5);   // lb/ft3
  EXPECT_NEAR(1000, static_cast<double>(clay->Data(1, 0).AsFloat()), 1e-4);  // lb/ft2
  EXPECT_NEAR(0.3, static_cast<double>(clay->Data(4, 1).AsFloat()), 1e-12);

  // Long-term soil layers live in their own table, separate from the short-term one, with one row
  // in this fixture.
  TGridTable& longSoils = p.Table(TableRole::SoilLayersLongTerm);
  ASSERT_EQ(1, longSoils.RowCount());
  EXPECT_EQ(5, longSoils.Data(0, 0).AsInteger());
  TGridTable* silt = longSoils.Data(2, 0).SubTable();
  ASSERT_NE(nullptr, silt);
  EXPECT_NEAR(28, static_cast<double>(silt->Data(1, 0).AsFloat()), 1e-12);  // friction angle
  EXPECT_NEAR(300, static_cast<double>(silt->Data(2, 0).AsFloat()), 1e-4);  // cohesion lb/ft2

  TGridTable& springs = p.Table(TableRole::Springs);
  ASSERT_EQ(1, springs.RowCount());
  EXPECT_EQ(1, springs.Data(0, 0).AsInteger());   // mode
  EXPECT_EQ(10, springs.Data(1, 0).AsInteger());  // from node
  EXPECT_NEAR(500, static_cast<double>(springs.Data(3, 0).AsFloat()), 1e-12);

  TGridTable& pyMod = p.Table(TableRole::PYModifiers);
  ASSERT_EQ(2, pyMod.RowCount());
  EXPECT_NEAR(40, static_cast<double>(pyMod.Data(0, 1).AsFloat()), 1e-12);  // 480 in = 40 ft

  // External p-y sets and moment-EI sets each keep their points in a linked sub-table, two rows
  // each here.
  TGridTable* curve = p.Table(TableRole::PYCurveSets).Data(1, 0).SubTable();
  ASSERT_NE(nullptr, curve);
  EXPECT_EQ(2, curve->RowCount());
  TGridTable* mei = p.Table(TableRole::MomentEICurveSets).Data(2, 0).SubTable();
  ASSERT_NE(nullptr, mei);
  EXPECT_EQ(2, mei->RowCount());
  EXPECT_NEAR(50000, static_cast<double>(p.Table(TableRole::Tiebacks).Data(6, 0).AsFloat()), 1e-9);
}

// Only the last path component's extension decides the kind, and the upper-case DV4D still gives
// 2. A directory named .dvd holding a file with no extension gives 1, the current kind. Kind 5
// maps to the Version2 block layout.
TEST(GenerationRead, KindFollowsTheExtensionForRecentAndDroppedFiles) {
  EXPECT_EQ(1, kindForExtension("a/b.dv5d"));
  EXPECT_EQ(2, kindForExtension("wall.DV4D"));
  EXPECT_EQ(3, kindForExtension("old.dvd"));
  EXPECT_EQ(1, kindForExtension("dir.dvd/noextension"));
  EXPECT_EQ(BlockLayout::Version2, layoutForKind(5));
}

}  // namespace
}  // namespace dorvik
