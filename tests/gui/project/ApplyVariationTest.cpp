// A variation applied to the open project as the user's own edit (the
// length found by the embedment search): every stage follows, the current
// stage stays, the project is marked modified, and a value that one block
// cannot take changes none.
#include "gui/project/ProgramData.h"
#include "gui/project/ProjectVariation.h"
#include "gui/project/SafeFile.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

// A 5 m wall of 10 increments in three stages, in `folder`.
void stageThreeTimes(TProgramData& project, const test::ScratchFolder& folder) {
  project.FileName = folder.file("staged.dv5d");
  project.IncrementCount = 10;
  project.IncrementLength = 0.5;
  project.Table(TableRole::WallStiffness).Data(1, 0).SetInteger(10);
  project.ApplyStageCount(3);
}

TEST(ApplyVariationToProject, EveryStageTakesTheNewLengthAndTheCurrentStageStays) {
  test::ScratchFolder folder;
  TInputTables tables;
  TProgramData project(tables);
  stageThreeTimes(project, folder);
  for (int stage = 2; stage <= 3; ++stage) {
    project.SwitchStage(stage);
    project.FreeHeight = stage;  // each stage digs deeper
  }
  project.SwitchStage(2);
  project.SetModified(false);

  applyVariationToProject(project, VariedInput::Length, 7);
  EXPECT_EQ(project.CurrentStage, 2);
  EXPECT_TRUE(project.IsModified());
  for (int stage = 1; stage <= 3; ++stage) {
    project.SwitchStage(stage);
    EXPECT_EQ(project.IncrementCount, 14) << "stage " << stage;
    EXPECT_DOUBLE_EQ(project.FreeHeight, stage == 1 ? 0 : stage) << "stage " << stage;
    const TGridTable& stiffness = project.Table(TableRole::WallStiffness);
    EXPECT_EQ(stiffness.Data(1, stiffness.RowCount() - 1).AsInteger(), 14) << "stage " << stage;
  }
}

// One stage cannot take the length: every stage stays as it was, and so
// does the stage the user is on.
TEST(ApplyVariationToProject, ARefusalByOneStageLeavesTheUserOnTheirStage) {
  test::ScratchFolder folder;
  TInputTables tables;
  TProgramData project(tables);
  stageThreeTimes(project, folder);
  project.SwitchStage(2);
  project.Table(TableRole::WallStiffness).Data(0, 0).SetInteger(9);  // starts below a 2.5 wall's tip
  project.SwitchStage(3);
  EXPECT_THROW(applyVariationToProject(project, VariedInput::Length, 2.5), VariantError);
  EXPECT_EQ(project.CurrentStage, 3);
  for (int stage = 1; stage <= 3; ++stage) {
    project.SwitchStage(stage);
    EXPECT_EQ(project.IncrementCount, 10) << "stage " << stage;
  }
}

TEST(ApplyVariationToProject, AValueNoBlockCanTakeChangesNothing) {
  TInputTables tables;
  auto project =
      TProgramData::LoadFromFile(tables, std::string(DORVIK_SOURCE_DIR) + "/examples/cantilever-soft-clay-si.dv5d", 1);
  const std::string before = project->AnalysisText();
  // Not a whole number of increments; shorter than the free height.
  EXPECT_THROW(applyVariationToProject(*project, VariedInput::Length, 9.95), VariationRefused);
  EXPECT_THROW(applyVariationToProject(*project, VariedInput::Length, 1.0), VariantError);
  EXPECT_EQ(project->AnalysisText(), before);
  EXPECT_FALSE(project->IsModified());

  applyVariationToProject(*project, VariedInput::Length, 8.0);
  EXPECT_EQ(project->IncrementCount, 80);
  EXPECT_TRUE(project->IsModified());
}

}  // namespace
}  // namespace dorvik
