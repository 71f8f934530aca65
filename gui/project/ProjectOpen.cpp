#include "gui/project/ProjectOpen.h"

#include "gui/project/SafeFile.h"

namespace dorvik {

void prepareStageFiles(TProgramData& project, const std::string& projectFile, int kind) {
  if (project.StageCount <= 1 || project.IncompletelyRead) return;
  try {
    project.SplitIntoStageFiles(projectFile);
    // Every stage is read, not only the first: a stage cut short or damaged
    // is said at once, before Save joins it or Copy Previous Stage copies
    // it. Stages of an older layout are converted on the way; those of the
    // current one stay as they were split, a damaged one too.
    const BlockLayout layout = layoutForKind(kind);
    if (layout != BlockLayout::Current) {
      project.ConvertStageFiles(layout);
    } else {
      project.CheckStageFiles();
      project.StageFileName = project.StageFileFor(project.CurrentStage);
    }
  } catch (const ProjectWriteError& e) {
    project.IncompletelyRead = true;
    project.ReadFailure = e.what();
  }
}

std::unique_ptr<TProgramData> openProject(TInputTables& tables, const std::string& fileName, int kind) {
  auto project = TProgramData::LoadFromFile(tables, fileName, kind);
  prepareStageFiles(*project, fileName, kind);
  return project;
}

}  // namespace dorvik
