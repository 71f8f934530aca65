// The text a private analysis of the current data reads: what Save would
// write, made without touching the project, its tables or its files.
#include "gui/project/ProgramData.h"
#include "gui/project/ProjectOpen.h"
#include "gui/project/SafeFile.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace dorvik {
namespace {

std::string example(const std::string& name) { return std::string(DORVIK_SOURCE_DIR) + "/examples/" + name; }

TEST(AnalysisText, IsWhatSaveWritesAndKeepsTheRowsOfOptionsSwitchedOff) {
  // Each option switched off in turn: the text leaves its table out, as the
  // saved file does, but the rows stay for when it is switched on again.
  const struct {
    bool TProgramData::*option;
    TableRole table;
  } options[] = {{&TProgramData::ApplyTiebacks, TableRole::Tiebacks},
                 {&TProgramData::ApplySurcharge, TableRole::Surcharges},
                 {&TProgramData::ApplyConcentratedLoads, TableRole::ConcentratedLoads}};
  for (const auto& option : options) {
    test::ScratchFolder folder;
    TInputTables tables;
    auto project = TProgramData::LoadFromFile(tables, example("anchored-wall-two-tiebacks-trapezoid.dv5d"), 1);
    ASSERT_FALSE(project->IncompletelyRead);
    project->Table(option.table).SetRowCount(2);
    (*project).*option.option = false;
    project->SetModified(false);
    const std::string text = project->AnalysisText();
    EXPECT_EQ(project->Table(option.table).RowCount(), 2);
    EXPECT_FALSE(project->IsModified());

    project->FileName = folder.file("saved.dv5d");
    project->SaveToFile();
    EXPECT_EQ(text, test::readBytes(folder.file("saved.dv5d")));
  }
}

TEST(AnalysisText, LongTermAndStagedProjectsReadAsTheirSavedFiles) {
  for (const char* name : {"propped-wall-long-term.dv5d", "staged-excavation-tieback.dv5d"}) {
    test::ScratchFolder folder;
    const std::string file = folder.file(name);
    copyFileReplacing(example(name), file);
    TInputTables tables;
    auto project = openProject(tables, file, 1);
    ASSERT_FALSE(project->IncompletelyRead) << name;
    if (project->StageCount > 1) {
      project->SwitchStage(2);
      project->FreeHeight *= 1.1;  // an edit of the current stage, not yet in its stage file
    } else {
      project->FreeHeight *= 1.1;
    }
    const std::string stageFile = project->StageFileFor(2);
    const std::string stageBefore = project->StageCount > 1 ? test::readBytes(stageFile) : "";
    const std::string projectBefore = test::readBytes(file);
    const std::string text = project->AnalysisText();
    EXPECT_EQ(test::readBytes(file), projectBefore) << name;
    if (project->StageCount > 1) {
      EXPECT_EQ(test::readBytes(stageFile), stageBefore) << name;
    }

    project->SaveToFile();
    EXPECT_EQ(text, test::readBytes(file)) << name;
  }
}

}  // namespace
}  // namespace dorvik
