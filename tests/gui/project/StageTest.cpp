// Construction stages: the staged dialog's logic, stage switching and
// copying, splitting a project file into stage files and joining them.
#include "gui/project/ProgramData.h"
#include "gui/project/ProjectOpen.h"
#include "gui/project/SafeFile.h"
#include "gui/project/StagedDialogModel.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dorvik {
namespace {

using test::readBytes;

std::vector<std::string> lines(const std::string& file) { return readFileLines(file); }

// A project A.dv5d in `folder` staged into `count` stages; stage k has
// IncrementCount 10 k.
std::unique_ptr<TProgramData> stagedProject(TInputTables& tables, const test::ScratchFolder& folder, int count) {
  auto project = std::make_unique<TProgramData>(tables);
  project->FileName = folder.file("A.dv5d");
  project->Title = "Staged Wall";
  project->IncrementCount = 10;
  project->ApplyStageCount(count);
  for (int k = 2; k <= count; ++k) {
    project->SwitchStage(k);
    project->IncrementCount = 10 * k;
  }
  project->SwitchStage(1);
  return project;
}

TEST(StagedDialog, CheckBoxAndUpDownKeepTheCountBetweenTwoAndFive) {
  TInputTables tables;
  TProgramData project(tables);
  TDlgStagedModel dialog(project);
  EXPECT_FALSE(dialog.Checked);
  EXPECT_FALSE(dialog.EditEnabled());
  EXPECT_EQ(1, dialog.Count);
  dialog.SetChecked(true);
  EXPECT_EQ(2, dialog.Count);
  dialog.Down();
  EXPECT_EQ(2, dialog.Count);
  for (int i = 0; i < 5; ++i) dialog.Up();
  EXPECT_EQ(5, dialog.Count);
  dialog.SetChecked(false);
  EXPECT_EQ(1, dialog.Count);
  EXPECT_FALSE(dialog.EditEnabled());
}

TEST(Stages, StagingASingleProjectWritesOneStageFilePerStage) {
  test::ScratchFolder folder;
  TInputTables tables;
  TProgramData project(tables);
  project.FileName = folder.file("A.dv5d");
  TDlgStagedModel dialog(project);
  dialog.SetChecked(true);
  dialog.Up();
  dialog.Ok(project);
  EXPECT_EQ(3, project.StageCount);
  EXPECT_EQ(1, project.CurrentStage);
  EXPECT_TRUE(project.IsModified());
  for (int k = 1; k <= 3; ++k) {
    const auto stage = lines(folder.file("A.st" + std::to_string(k)));
    ASSERT_FALSE(stage.empty());
    EXPECT_EQ(k == 1 ? "New Wall" : " Stage No : " + std::to_string(k), stage.front());
    EXPECT_EQ(std::to_string(k), stage.back());
    EXPECT_EQ("1 0\t1\t0\t2\t2 0 3 0 0", stage[1]);
  }
  EXPECT_FALSE(fileExists(folder.file("A.st4")));
}

TEST(Stages, ReducingTheCountDeletesHigherStageFilesAndBackToOneDeletesAll) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 4);
  project->SwitchStage(3);
  project->ApplyStageCount(2);
  EXPECT_EQ(1, project->CurrentStage);
  EXPECT_TRUE(fileExists(folder.file("A.st2")));
  EXPECT_FALSE(fileExists(folder.file("A.st3")));
  EXPECT_FALSE(fileExists(folder.file("A.st4")));
  project->ApplyStageCount(1);
  EXPECT_FALSE(fileExists(folder.file("A.st1")));
  EXPECT_FALSE(fileExists(folder.file("A.st2")));
}

// Changing the count keeps what the user has in memory: the current stage's
// unsaved edits, and a new project's data over stage files another project
// of the same name left behind.
TEST(Stages, ChangingTheCountKeepsTheEditsInMemory) {
  for (const int newCount : {2, 4}) {
    test::ScratchFolder folder;
    TInputTables tables;
    auto project = stagedProject(tables, folder, 3);
    project->SwitchStage(2);
    project->IncrementCount = 77;  // in memory only
    project->Modified = false;
    project->ApplyStageCount(newCount);
    EXPECT_EQ("77 0\t100\t1E-5\t0\t0", lines(folder.file("A.st2"))[2]) << newCount;
    EXPECT_TRUE(project->IsModified()) << newCount;
  }

  test::ScratchFolder folder;
  test::writeBytes(folder.file("A.st1"), "Someone else's wall\r\n");
  TInputTables tables;
  TProgramData project(tables);
  project.FileName = folder.file("A.dv5d");
  project.Title = "Mine";
  project.IncrementCount = 99;
  project.ApplyStageCount(2);
  EXPECT_EQ("Mine", project.Title);
  EXPECT_EQ(99, project.IncrementCount);
  EXPECT_EQ("Mine", lines(folder.file("A.st1")).front());
}

// A copied stage and a project taken back to one stage are changes the
// project file has yet to take: closing must ask to save them.
TEST(Stages, CopyingAStageOrUnstagingMarksTheProjectModified) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 3);
  project->SwitchStage(3);
  project->SetModified(false);
  project->CopyPreviousStage();
  EXPECT_TRUE(project->IsModified());
  project->SetModified(false);
  project->ApplyStageCount(1);
  EXPECT_TRUE(project->IsModified());
}

// The unit switch converts every stage, not the current one alone: a
// stage chosen afterwards is in the new units, and so is every block saved.
TEST(Stages, TheUnitSwitchConvertsEveryStage) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 3);
  project->SwitchStage(2);
  project->IncrementLength = 12;  // inches
  project->SetUnitsOfEveryStage(2);
  EXPECT_EQ(2, project->CurrentStage);
  EXPECT_EQ(2, project->Units);
  EXPECT_NEAR(project->IncrementLength, 0.3048, 1e-12);
  project->SwitchStage(3);
  EXPECT_EQ(2, project->Units) << "stage 3 was converted too";
  project->SaveToFile();
  const std::string saved = readBytes(folder.file("A.dv5d"));
  for (std::size_t at = saved.find("\r\n") + 2, block = 1; block <= 3; ++block) {
    EXPECT_EQ(saved.compare(at, 2, "2 "), 0) << "block " << block << " is in SI";
    at = saved.find(" Stage No", at);
    if (at == std::string::npos) break;
    at = saved.find("\r\n", at) + 2;
  }
}

TEST(Stages, SwitchingSavesTheCurrentStageAndLoadsTheOther) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 3);
  project->SwitchStage(2);
  EXPECT_EQ(20, project->IncrementCount);
  EXPECT_EQ("Staged Wall", project->Title);

  project->IncrementCount = 25;
  const std::string before = readBytes(folder.file("A.st2"));
  project->SwitchStage(2);  // same stage: nothing happens
  EXPECT_EQ(before, readBytes(folder.file("A.st2")));
  EXPECT_EQ(25, project->IncrementCount);

  project->Modified = true;
  project->SwitchStage(3);
  EXPECT_EQ(30, project->IncrementCount);
  EXPECT_TRUE(project->IsModified());
  EXPECT_EQ("25 0\t100\t1E-5\t0\t0", lines(folder.file("A.st2"))[2]);
}

TEST(Stages, CopyPreviousStageKeepsTheStagesOwnFirstAndLastLines) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 3);
  project->SwitchStage(3);
  project->CopyPreviousStage();
  EXPECT_EQ(3, project->CurrentStage);
  EXPECT_EQ(20, project->IncrementCount);
  auto stage2 = lines(folder.file("A.st2"));
  auto stage3 = lines(folder.file("A.st3"));
  ASSERT_EQ(stage2.size(), stage3.size());
  EXPECT_EQ(" Stage No : 3", stage3.front());
  EXPECT_EQ("3", stage3.back());
  stage2.front() = stage3.front();
  stage2.back() = stage3.back();
  EXPECT_EQ(stage2, stage3);
}

TEST(Stages, SavedProjectIsTheStageFilesInOrderAndOpeningRecreatesThem) {
  test::ScratchFolder folder;
  std::string stageBytes[4];
  std::string projectBytes;
  {
    TInputTables tables;
    auto project = stagedProject(tables, folder, 3);
    project->SwitchStage(2);
    project->IncrementCount = 22;  // an edit of the current stage, saved by Save
    project->SaveToFile();
    projectBytes = readBytes(folder.file("A.dv5d"));
    for (int k = 1; k <= 3; ++k) stageBytes[k] = readBytes(folder.file("A.st" + std::to_string(k)));
    EXPECT_EQ(stageBytes[1] + stageBytes[2] + stageBytes[3], projectBytes);
    EXPECT_NE(std::string::npos, stageBytes[2].find("\r\n22 0\t"));
  }
  for (int k = 1; k <= 3; ++k) removeFileIfExists(folder.file("A.st" + std::to_string(k)));
  TInputTables tables;
  auto reopened = openProject(tables, folder.file("A.dv5d"), 1);
  ASSERT_FALSE(reopened->IncompletelyRead) << reopened->ReadFailure;
  EXPECT_EQ(3, reopened->StageCount);
  EXPECT_EQ(1, reopened->CurrentStage);
  EXPECT_EQ(10, reopened->IncrementCount);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(stageBytes[k], readBytes(folder.file("A.st" + std::to_string(k))));
  reopened->SaveToFile();
  EXPECT_EQ(projectBytes, readBytes(folder.file("A.dv5d")));
}

TEST(Stages, SplitRefusesMoreThanFiveStagesOrFewerThanTheHeaderAsks) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 2);
  const std::string stage1 = readBytes(folder.file("A.st1"));
  const std::string stage2 = readBytes(folder.file("A.st2"));
  std::string sixStages = stage1;
  for (int k = 2; k <= 6; ++k) sixStages += " Stage No : " + std::to_string(k) + "\r\n1\r\n";
  test::writeBytes(folder.file("six.dv5d"), sixStages);
  EXPECT_THROW(project->SplitIntoStageFiles(folder.file("six.dv5d")), ProjectWriteError);
  test::writeBytes(folder.file("one.dv5d"), stage1);
  EXPECT_THROW(project->SplitIntoStageFiles(folder.file("one.dv5d")), ProjectWriteError);
  EXPECT_EQ(stage1, readBytes(folder.file("A.st1")));
  EXPECT_EQ(stage2, readBytes(folder.file("A.st2")));
  EXPECT_FALSE(fileExists(folder.file("A.st6")));

  // Opening such a file marks the project as read incompletely.
  TInputTables other;
  auto opened = openProject(other, folder.file("one.dv5d"), 1);
  EXPECT_TRUE(opened->IncompletelyRead);
}

TEST(Stages, JoinRefusesAMissingStageFile) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 3);
  removeFileIfExists(folder.file("A.st2"));
  EXPECT_THROW(project->JoinStageFiles(folder.file("B.dv5d"), folder.file("A.dv5d")), ProjectWriteError);
  EXPECT_FALSE(fileExists(folder.file("B.dv5d")));
}

TEST(Stages, SaveAsSavesTheCurrentStageAndCopiesStageFilesLeavingTheOldProjectWhole) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = stagedProject(tables, folder, 2);
  project->SaveToFile();
  const std::string oldProject = readBytes(folder.file("A.dv5d"));
  project->SwitchStage(2);
  project->IncrementCount = 99;
  project->SaveAs(folder.file("B.dv5d"));
  EXPECT_EQ(folder.file("B.dv5d"), project->FileName);
  EXPECT_EQ(oldProject.substr(0, oldProject.find(" Stage No")), readBytes(folder.file("A.st1")));
  EXPECT_TRUE(fileExists(folder.file("A.st2")));
  EXPECT_EQ(oldProject, readBytes(folder.file("A.dv5d")));
  EXPECT_EQ(readBytes(folder.file("B.st1")) + readBytes(folder.file("B.st2")), readBytes(folder.file("B.dv5d")));
  EXPECT_NE(std::string::npos, readBytes(folder.file("B.st2")).find("\r\n99 0\t"));
}

// A staged project whose stage files could not be made beside it (a folder
// the user cannot write to) is still saved elsewhere, every stage: those not
// in memory come from the project file.
TEST(Stages, SaveAsWorksWhereTheStageFilesCouldNotBeMade) {
  test::ScratchFolder folder;
  TInputTables tables;
  {
    auto project = stagedProject(tables, folder, 3);
    project->SaveToFile();
  }
  const std::string saved = readBytes(folder.file("A.dv5d"));
  for (int k = 1; k <= 5; ++k) std::filesystem::remove(folder.file("A.st" + std::to_string(k)));
  // A folder where a stage file should be: no stage file can replace it.
  std::filesystem::create_directory(folder.file("A.st1"));
  test::writeBytes(folder.file("A.st1/kept"), "");
  auto project = openProject(tables, folder.file("A.dv5d"), 1);
  ASSERT_TRUE(project->IncompletelyRead);
  EXPECT_NE(project->ReadFailure.find("A.st1"), std::string::npos) << project->ReadFailure;
  EXPECT_EQ(10, project->IncrementCount);
  project->IncrementCount = 15;  // an edit of stage 1

  std::filesystem::create_directory(folder.file("elsewhere"));
  const std::string target = folder.file("elsewhere/B.dv5d");
  project->SaveAs(target);
  EXPECT_EQ(target, project->FileName);
  EXPECT_EQ(saved, readBytes(folder.file("A.dv5d"))) << "the old project stays as it was";
  const std::string written = readBytes(target);
  std::string expected = saved;
  expected.replace(expected.find("\r\n10 0\t"), 7, "\r\n15 0\t");
  EXPECT_EQ(expected, written);
  EXPECT_EQ(readBytes(folder.file("elsewhere/B.st1")) + readBytes(folder.file("elsewhere/B.st2")) +
                readBytes(folder.file("elsewhere/B.st3")),
            written);
  project->SwitchStage(3);
  EXPECT_EQ(30, project->IncrementCount);
}

TEST(Stages, OlderStagedProjectIsConvertedToCurrentStageFiles) {
  test::ScratchFolder folder;
  // Two stages of the previous generation: 9 header integers, 5 values in R3.
  const std::string stage = "1 0\t1\t0\t0\t0 0 2 0\r\n20 12\t10\t1E-5\t60\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n";
  test::writeBytes(folder.file("Old.dv4d"), "Old Wall\r\n" + stage + "1\r\n Stage No : 2\r\n" + stage + "2\r\n");
  TInputTables tables;
  auto project = openProject(tables, folder.file("Old.dv4d"), 2);
  ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  EXPECT_EQ(2, project->StageCount);
  EXPECT_EQ(1, project->CurrentStage);
  EXPECT_EQ(BlockLayout::Current, project->StageLayout);
  const std::string current = "1 0\t1\t0\t0\t0 0 2 0 0\r\n20 12\t10\t1E-5\t60\t0\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n";
  EXPECT_EQ("Old Wall\r\n" + current + "1\r\n", readBytes(folder.file("Old.st1")));
  EXPECT_EQ(" Stage No : 2\r\n" + current + "2\r\n", readBytes(folder.file("Old.st2")));
}

// A damaged stage of an older project: the message names the stage and the
// file, and every stage file is in the current layout, so that Save As
// writes a project that reads back.
TEST(Stages, AnOlderStagedProjectWithADamagedStageConvertsEveryStage) {
  test::ScratchFolder folder;
  const std::string stage = "1 0\t1\t0\t0\t0 0 3 0\r\n20 12\t10\t1E-5\t60\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n";
  std::string damaged = stage;
  damaged.replace(damaged.find("\t60"), 3, "\tx");
  test::writeBytes(folder.file("Old.dv4d"), "Old Wall\r\n" + stage + "1\r\n Stage No : 2\r\n" + damaged +
                                                "2\r\n Stage No : 3\r\n" + stage + "3\r\n");
  TInputTables tables;
  auto project = openProject(tables, folder.file("Old.dv4d"), 2);
  ASSERT_TRUE(project->IncompletelyRead);
  EXPECT_EQ(
      project->ReadFailure.rfind("Stage 2 of the file " + folder.file("Old.dv4d") + " was not read completely:\r", 0),
      0u)
      << project->ReadFailure;
  const std::string current = "1 0\t1\t0\t0\t0 0 3 0 0\r\n20 12\t10\t1E-5\t60\t0\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n";
  EXPECT_EQ(" Stage No : 3\r\n" + current + "3\r\n", readBytes(folder.file("Old.st3")));
  project->SaveAs(folder.file("New.dv5d"));
  TInputTables again;
  auto saved = openProject(again, folder.file("New.dv5d"), 1);
  EXPECT_FALSE(saved->IncompletelyRead) << saved->ReadFailure;
  EXPECT_EQ(3, saved->StageCount);
}

// A staged project of the current format whose later stage is damaged
// says so when it is opened, not only when that stage is chosen.
TEST(Stages, ADamagedLaterStageIsSaidWhenTheProjectIsOpened) {
  test::ScratchFolder folder;
  const std::string stage = "1 0\t1\t0\t0\t0 0 3 0 0\r\n20 12\t10\t1E-5\t60\t0\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n";
  std::string damaged = stage;
  damaged.replace(damaged.find("\t60"), 3, "\tx");
  test::writeBytes(folder.file("Cut.dv5d"), "Cut Wall\r\n" + stage + "1\r\n Stage No : 2\r\n" + stage +
                                                "2\r\n Stage No : 3\r\n" + damaged + "3\r\n");
  TInputTables tables;
  auto project = openProject(tables, folder.file("Cut.dv5d"), 1);
  ASSERT_TRUE(project->IncompletelyRead);
  // The line is the project file's: stage 3 begins on line 15.
  EXPECT_EQ(
      project->ReadFailure.rfind(
          "Stage 3 of the file " + folder.file("Cut.dv5d") + " was not read completely:\rError on Line 17 Item 5", 0),
      0u)
      << project->ReadFailure;
  EXPECT_EQ(1, project->CurrentStage);
  // The damaged stage stays as it was split, for the engineer to mend.
  EXPECT_EQ(readBytes(folder.file("Cut.st3")), " Stage No : 3\r\n" + damaged + "3\r\n");
}

TEST(Stages, Version3StagedProjectConvertsItsLegacySurchargeInEveryStage) {
  test::ScratchFolder folder;
  const std::string body =
      "1 0\t1\t0\t2\t2 0 2\r\n20 12\t10\t1E-5\t60\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n"
      "60\t12\t12\t0\t0\t1\t1\t0\r\n0\t24\t100\t10\t1\t12\r\n0\r\n";
  test::writeBytes(folder.file("V3.dvd"), "V3 Wall\r\n" + body + "1\r\n Stage No : 2\r\n" + body + "2\r\n");
  TInputTables tables;
  auto project = openProject(tables, folder.file("V3.dvd"), 3);
  ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  const std::string current =
      "1 0\t1\t0\t2\t2 0 2 0 0\r\n20 12\t10\t1E-5\t60\t12\r\n0\t20\t1\t1E10\r\n0\r\n0\r\n"
      "60\t12\t12\t0\t0\t1\t1\t0\r\n0\t24\t100\t10\t1\t12\r\n"
      "3\r\n1\t100\t24\t12\r\n2\t10\t24\t12\r\n3\t1\t24\t12\r\n0\r\n";
  EXPECT_EQ("V3 Wall\r\n" + current + "1\r\n", readBytes(folder.file("V3.st1")));
  EXPECT_EQ(" Stage No : 2\r\n" + current + "2\r\n", readBytes(folder.file("V3.st2")));
  EXPECT_TRUE(project->ApplySurcharge);
}

// The plots draw each stage's excavation line from the levels of the stage
// blocks; a damaged block ends the list, an unreadable file gives none.
TEST(Stages, FreeHeightOfEachStageBlockIsReadFromTheProjectFile) {
  const std::string example = std::string(DORVIK_SOURCE_DIR) + "/examples/staged-excavation-tieback.dv5d";
  EXPECT_EQ(TProgramData::StageFreeHeights(example), (std::vector<double>{2, 4, 5}));

  test::ScratchFolder folder;
  std::string text = readBytes(example);
  const std::size_t third = text.find(" Stage No : 3");
  ASSERT_NE(third, std::string::npos);
  test::writeBytes(folder.file("cut.dv5d"), text.substr(0, third) + " Stage No : 3\r\n2 0\tx\r\n");
  EXPECT_EQ(TProgramData::StageFreeHeights(folder.file("cut.dv5d")), (std::vector<double>{2, 4}));
  EXPECT_TRUE(TProgramData::StageFreeHeights(folder.file("missing.dv5d")).empty());

  // Stage files written from a project carry each stage's own level.
  TInputTables tables;
  auto project = stagedProject(tables, folder, 3);
  for (int k = 1; k <= 3; ++k) {
    project->SwitchStage(k);
    project->FreeHeight = 1.5 * k;
  }
  project->SaveToFile();
  EXPECT_EQ(TProgramData::StageFreeHeights(project->FileName), (std::vector<double>{1.5, 3, 4.5}));
}

}  // namespace
}  // namespace dorvik
