// A variation applied to the open project as the user's own edit (the
// length found by the embedment search): every stage follows, the current
// stage stays, the project is marked modified, and a value that one block
// cannot take changes none.
#include "gui/project/ProgramData.h"
#include "gui/project/ProjectOpen.h"
#include "gui/project/ProjectVariation.h"
#include "gui/project/SafeFile.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

TEST(ApplyVariationToProject, EveryStageTakesTheNewLengthAndTheCurrentStageStays) {
  test::ScratchFolder folder;
  const std::string file = folder.file("staged.dv5d");
  copyFileReplacing(std::string(DORVIK_SOURCE_DIR) + "/examples/staged-excavation-tieback.dv5d", file);
  TInputTables tables;
  auto project = openProject(tables, file, 1);
  ASSERT_GT(project->StageCount, 1);
  project->SwitchStage(2);
  project->SetModified(false);
  const int shorter = project->IncrementCount - 2;  // its earth pressure ends at the tip
  const double length = shorter * project->IncrementLength;

  applyVariationToProject(*project, VariedInput::Length, length);
  EXPECT_EQ(project->CurrentStage, 2);
  EXPECT_TRUE(project->IsModified());
  for (int stage = 1; stage <= project->StageCount; ++stage) {
    project->SwitchStage(stage);
    EXPECT_EQ(project->IncrementCount, shorter) << "stage " << stage;
    const TGridTable& stiffness = project->Table(TableRole::PileSect);
    EXPECT_EQ(stiffness.Data(1, stiffness.RowCount() - 1).AsInteger(), shorter) << "stage " << stage;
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
