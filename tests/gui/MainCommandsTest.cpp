// The main window's rules that need no window: recent files, the
// command-line name, the pre-run checks and the engine library wrapper.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/main/MainForm.h"
#include "gui/main/PreRunChecks.h"
#include "gui/main/RecentFiles.h"
#include "gui/project/ProgramData.h"

namespace dorvik {
namespace {

std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

TEST(RecentFiles, AddingMovesAndDropsAsTheListRuleSays) {
  const std::vector<std::string> full = Names({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
  } cases[] = {
      {"into an empty list", {}, "a", Names({"a"})},
      {"the first again changes nothing", Names({"a", "b"}), "a", Names({"a", "b"})},
      {"the third of a full list moves to the top", full, "c",
       Names({"c", "a", "b", "d", "e", "f", "g", "h", "i", "j"})},
      {"the last moves to the top", full, "j", Names({"j", "a", "b", "c", "d", "e", "f", "g", "h", "i"})},
      {"a new name drops the tenth", full, "k", Names({"k", "a", "b", "c", "d", "e", "f", "g", "h", "i"})},
  };
  for (const Case& c : cases) {
    TRecentFiles list;
    list.Assign(c.before);
    list.Add(c.added);
    EXPECT_EQ(list.Names(), c.after) << c.what;
  }
}

TEST(RecentFiles, AssignSkipsEmptyNamesAndKeepsTen) {
  TRecentFiles list;
  list.Assign(Names({"", "a", "", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
  EXPECT_EQ(list.Names(), Names({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
}

TEST(RecentFiles, CaptionIsNumberedAndRelativeBelowTheCurrentFolder) {
  EXPECT_EQ(RecentFileCaption(0, "/home/u/walls/a.dv5d", "/home/u"), "1 walls/a.dv5d");
  EXPECT_EQ(RecentFileCaption(9, "/home/u/walls/a.dv5d", "/home/u/"), "10 walls/a.dv5d");
  EXPECT_EQ(RecentFileCaption(1, "/other/a.dv5d", "/home/u"), "2 /other/a.dv5d");
  EXPECT_EQ(RecentFileCaption(1, "/home/user2/a.dv5d", "/home/u"), "2 /home/user2/a.dv5d");
}

TEST(MainFormNames, CommandLineArgumentGetsTheProjectExtensionOnlyWithoutOne) {
  const struct {
    const char* argument;
    const char* file;
  } cases[] = {
      {"wall", "wall.dv5d"},
      {"wall.dv4d", "wall.dv4d"},
      {"/data/v1.2/wall", "/data/v1.2/wall.dv5d"},  // a dot in a folder name is no extension
      {"WALL.DV5D", "WALL.DV5D"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMainForm::CommandLineFileName(QString::fromLatin1(c.argument)), QString::fromLatin1(c.file))
        << c.argument;
}

TEST(MainFormNames, CaptionShowsTheFileNameWithACapitalFirstLetter) {
  EXPECT_EQ(TMainForm::CaptionFor(QStringLiteral("/x/y/wall.dv5d")), QStringLiteral("DORVIK 2015.5.10 - Wall.dv5d"));
  EXPECT_EQ(TMainForm::CaptionFor(QStringLiteral("NewWall.dv5d")), QStringLiteral("DORVIK 2015.5.10 - NewWall.dv5d"));
}

class PreRunChecks : public ::testing::Test {
 protected:
  TInputTables tables;
  TProgramData project{tables};
  void SetUp() override {
    project.IncrementCount = 80;
    project.IncrementLength = 6;
  }
  void SetSoil(int row, int type, double angle) {
    TGridTable& soil = tables.NewSoil();
    if (soil.RowCount() <= row) soil.SetRowCount(row + 1);
    soil.Data(0, row).SetInteger(type);
    soil.Data(2, row).SubTable()->Data(1, 0).SetFloat(angle);
  }
};

TEST_F(PreRunChecks, StiffnessRowBeyondTheLastNodeIsRefused) {
  TGridTable& stiffness = tables.PileSect();
  stiffness.Data(0, 0).SetInteger(0);
  stiffness.Data(1, 0).SetInteger(81);
  EXPECT_EQ(PreRunCheck(project),
            "End Node, 81 in row 1 of Wall Stiffness definition\ris greater than number of nodes defined, 80.\r"
            "Please check on Wall Properties Windows and Wall Stiffness Table");
  stiffness.SetRowCount(2);
  stiffness.Data(1, 0).SetInteger(80);
  stiffness.Data(0, 1).SetInteger(90);
  stiffness.Data(1, 1).SetInteger(95);
  EXPECT_EQ(PreRunCheck(project),
            "Initial Node, 90 in row 2 of Wall Stiffness definition\ris greater than number of nodes defined, 80.\r"
            "Please check on Wall Properties Windows and Wall Stiffness Table");
}

TEST_F(PreRunChecks, IncrementLengthMustBePositive) {
  tables.PileSect().Data(1, 0).SetInteger(80);
  for (double length : {0.0, -6.0}) {
    project.IncrementLength = length;
    ASSERT_TRUE(CheckStiffnessNodes(project).has_value()) << length;
    EXPECT_NE(CheckStiffnessNodes(project)->find("must be greater than 0"), std::string::npos);
  }
}

TEST_F(PreRunChecks, BackfillSlopeAgainstSandAndSiltFrictionAngles) {
  tables.PileSect().Data(1, 0).SetInteger(80);
  SetSoil(0, 1, 0);  // clay takes no part
  SetSoil(1, 4, 28);
  project.BackfillSlope = 0;
  EXPECT_FALSE(PreRunCheck(project).has_value()) << "slope 0 skips the check";
  project.BackfillSlope = 30;
  EXPECT_EQ(PreRunCheck(project),
            "Slope of the Backfill: 30 deg.\ris greater than friction angle, 28 deg.,\rin layer 2\r"
            "Please check on Wall Configuration and Soil Layers Windows");
  SetSoil(1, 5, 27.5);
  EXPECT_EQ(PreRunCheck(project),
            "Slope of the Backfill: 30\ris greater than friction angle, 27.5,\rin layer 2\rPlease check Soil Layers");
  SetSoil(1, 4, 30);
  EXPECT_FALSE(PreRunCheck(project).has_value()) << "an equal angle passes";
}

}  // namespace
}  // namespace dorvik
