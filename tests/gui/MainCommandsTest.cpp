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
#include "gui/main/RunEngine.h"
#include "gui/main/dynlib.h"
#include "gui/project/ProgramData.h"

namespace dorvik {
namespace {

// Builds a string vector from literals so the cases can be written inline.
std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// The list holds ten names at most. Adding a name already in the list moves it to the top and
// keeps the others in order. Adding a new name to a full list drops the tenth.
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
  // Empty names are skipped before the limit is counted, so "a" to "j" are kept and "k" is
  // dropped.
  list.Assign(Names({"", "a", "", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
  EXPECT_EQ(list.Names(), Names({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
}

TEST(RecentFiles, CaptionIsNumberedAndRelativeBelowTheCurrentFolder) {
  // The number is the index plus one. A path inside the current folder loses that folder's prefix,
  // with or without a trailing slash. "/home/user2" shares the text "/home/u" but is not inside
  // that folder, so it stays absolute.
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
  // The extension is added only when the file name itself has none. An existing extension is kept
  // whatever its case or value.
  for (const auto& c : cases)
    EXPECT_EQ(TMainForm::CommandLineFileName(QString::fromLatin1(c.argument)), QString::fromLatin1(c.file))
        << c.argument;
}

TEST(MainFormNames, CaptionShowsTheFileNameWithACapitalFirstLetter) {
  // The folder is dropped and only the first letter is made upper case: "wall" becomes "Wall", and
  // "NewWall" is left as it is.
  EXPECT_EQ(TMainForm::CaptionFor(QStringLiteral("/x/y/wall.dv5d")), QStringLiteral("DORVIK 2015.5.10 - Wall.dv5d"));
  EXPECT_EQ(TMainForm::CaptionFor(QStringLiteral("NewWall.dv5d")), QStringLiteral("DORVIK 2015.5.10 - NewWall.dv5d"));
}

class PreRunChecks : public ::testing::Test {
 protected:
  TInputTables tables;
  TProgramData project{tables};
  void SetUp() override {
    // Every check below compares against 80 nodes with increments of length 6.
    project.IncrementCount = 80;
    project.IncrementLength = 6;
  }
  // Grows the soil table when needed, sets the soil type in column 0, and sets the friction angle
  // in cell (1, 0) of the sub-table in column 2.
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
  // Rows are counted from 1 in the message, and "\r" breaks the lines. Node 81 is one past the 80
  // nodes.
  EXPECT_EQ(PreRunCheck(project),
            "End Node, 81 in row 1 of Wall Stiffness definition\ris greater than number of nodes defined, 80.\r"
            "Please check on Wall Properties Windows and Wall Stiffness Table");
  // Row 1 is corrected first, so the second message can only come from row 2's start node.
  stiffness.SetRowCount(2);
  stiffness.Data(1, 0).SetInteger(80);
  stiffness.Data(0, 1).SetInteger(90);
  stiffness.Data(1, 1).SetInteger(95);
  EXPECT_EQ(PreRunCheck(project),
            "Initial Node, 90 in row 2 of Wall Stiffness definition\ris greater than number of nodes defined, 80.\r"
            "Please check on Wall Properties Windows and Wall Stiffness Table");
}

TEST_F(PreRunChecks, IncrementLengthMustBePositive) {
  // The end node is set to 80 so that only the increment length can fail.
  tables.PileSect().Data(1, 0).SetInteger(80);
  for (double length : {0.0, -6.0}) {
    project.IncrementLength = length;
    ASSERT_TRUE(CheckStiffnessNodes(project).has_value()) << length;
    EXPECT_NE(CheckStiffnessNodes(project)->find("must be greater than 0"), std::string::npos);
  }
}

TEST_F(PreRunChecks, BackfillSlopeAgainstSandAndSiltFrictionAngles) {
  tables.PileSect().Data(1, 0).SetInteger(80);
  // Type 1 is skipped. Types 4 and 5 are checked but give differently worded messages.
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
  // The check refuses only a slope greater than the angle, so an equal angle passes.
  EXPECT_FALSE(PreRunCheck(project).has_value()) << "an equal angle passes";
}

TEST_F(PreRunChecks, InterpolatingStiffnessRowsReachTheEndOfTheNextRow) {
  TGridTable& stiffness = tables.PileSect();
  stiffness.SetRowCount(3);
  // With mode 2 the first row reaches the end of the next row, node 60. The last row covers 61 to
  // 80, so no node lacks stiffness.
  const int rows[][3] = {{0, 10, 2}, {50, 60, 1}, {61, 80, 2}};  // 0 to 60 interpolated, the last row constant
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) stiffness.Data(column, row).SetInteger(rows[row][column]);
    stiffness.Data(3, row).SetFloat(72000);
  }
  project.GeneratePY = false;
  EXPECT_EQ(PhysicalChecks(project), std::vector<std::string>{});
  // Mode 1 limits the first row to nodes 0 to 10, which leaves 11 to 49 uncovered.
  stiffness.Data(2, 0).SetInteger(1);  // now 11 to 49 have no stiffness
  EXPECT_EQ(PhysicalChecks(project),
            std::vector<std::string>{"Wall stiffness (EI) is missing for nodes 11 to 49.\rPlease check the From Node "
                                     "No. (Start) and To Node No. (End) columns of the Wall Stiffness window."});
  stiffness.Data(3, 2).SetFloat(0);
  stiffness.Data(1, 2).SetInteger(79);
  // The zero-EI message comes first, followed by the gaps in node order. The last row now ends at
  // 79, so node 80 is uncovered.
  EXPECT_EQ(PreRunProblems(project),
            (std::vector<std::string>{
                "Flexural Stiffness (EI) is 0 in row 3 of the Wall Stiffness window.\rIt must be greater than 0.",
                "Wall stiffness (EI) is missing for nodes 11 to 49.\rPlease check the From Node No. (Start) and To "
                "Node No. (End) columns of the Wall Stiffness window.",
                "Wall stiffness (EI) is missing for node 80.\rPlease check the From Node No. (Start) and To Node No. "
                "(End) columns of the Wall Stiffness window."}));
}

TEST(PreRunWarning, ShowsTheFirstEightProblems) {
  std::vector<std::string> problems;
  for (int i = 1; i <= 10; ++i) problems.push_back("problem " + std::to_string(i));
  const std::string text = PreRunWarningText(problems);
  // Problems are separated by "\r\r". After the eighth comes a count of the rest, here 10 - 8 = 2.
  EXPECT_EQ(text.rfind("problem 1\r\rproblem 2", 0), 0u);
  EXPECT_NE(text.find("problem 8\r\r... and 2 more."), std::string::npos);
  EXPECT_EQ(text.find("problem 9"), std::string::npos);
}

TEST(DynamicLibrary, FailuresAreTheirOwnExceptions) {
  TDynamicLibrary library;
  EXPECT_FALSE(library.IsLoaded());
  // Asking for an entry before any load throws a separate exception from the load failures below.
  EXPECT_THROW(library.GetEntry("_IDORVIK"), EDLLNotOpenError);
  library.SetLibraryName("/nonexistent/folder/Dorvik2015_DLL.so");
  EXPECT_THROW(library.Load(), EFileNotFoundError);

  QTemporaryDir folder;
  const QString bogus = folder.filePath(QStringLiteral("Dorvik2015_DLL.so"));
  QFile file(bogus);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a library");
  file.close();
  library.SetLibraryName(bogus.toStdString());
  // The file exists but is not a library, so this failure is reported as EInitError, not as a
  // missing file, and nothing stays loaded.
  EXPECT_THROW(library.Load(), EInitError);
  EXPECT_FALSE(library.IsLoaded());
}

TEST(DynamicLibrary, LoadsTheEngineAndFindsItsEntry) {
  TDynamicLibrary library;
  // This test needs the built engine in the engine folder.
  library.SetLibraryName((testing::EngineFolder() + QStringLiteral("/Dorvik2015_DLL.so")).toStdString());
  library.Load();
  ASSERT_TRUE(library.IsLoaded());
  EXPECT_NE(library.GetEntry("_IDORVIK"), nullptr);
  // A missing export gives nullptr instead of an exception.
  EXPECT_EQ(library.GetEntry("NoSuchExport"), nullptr);
  library.Unload();
  EXPECT_FALSE(library.IsLoaded());
}

TEST(EngineRun, ARunTheEngineRefusesIsNotPerformedWithItsReason) {
  testing::EnsureApplication();
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("missing.dv5d"));
  // A missing project file is refused with a reason, and no NAMES.dat is left in the engine
  // folder.
  const TEngineOutcome outcome = RunEngineOn(testing::EngineFolder(), missing, QStringLiteral("t"));
  EXPECT_EQ(outcome.kind, TEngineOutcome::NotPerformed);
  EXPECT_FALSE(outcome.reason.isEmpty());
  EXPECT_FALSE(QFile::exists(QDir(testing::EngineFolder()).filePath(QStringLiteral("NAMES.dat"))));

  QTemporaryDir empty;
  // A folder without the engine library gives LoadFailed instead of NotPerformed.
  EXPECT_EQ(RunEngineOn(empty.path(), missing, QStringLiteral("t")).kind, TEngineOutcome::LoadFailed);
}

TEST(RunControlFile, EightLinesWithTheProjectFileSet) {
  // The title loses its surrounding spaces. The project file's base name is reused with the
  // endings dv5o, dv5p and dv5r.
  const QStringList lines =
      RunControlText(QStringLiteral("/data/walls/wall.dv5d"), QStringLiteral("  Cut 1  ")).split('\n');
  // The text ends with a line end, so splitting it gives a ninth, empty element.
  ASSERT_EQ(lines.size(), 9);  // eight lines and the final line end
  EXPECT_EQ(lines[0], QStringLiteral("2015.5.10"));
  EXPECT_EQ(lines[1], QStringLiteral("Cut 1"));
  EXPECT_TRUE(lines[2].contains(QStringLiteral(", ")));
  EXPECT_EQ(lines[3], QStringLiteral("0"));
  EXPECT_EQ(lines[4], QStringLiteral("/data/walls/wall.dv5d"));
  EXPECT_EQ(lines[5], QStringLiteral("/data/walls/wall.dv5o"));
  EXPECT_EQ(lines[6], QStringLiteral("/data/walls/wall.dv5p"));
  EXPECT_EQ(lines[7], QStringLiteral("/data/walls/wall.dv5r"));
  EXPECT_EQ(lines[8], QString());
}

}  // namespace
}  // namespace dorvik
