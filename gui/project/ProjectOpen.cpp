#include "gui/project/ProjectOpen.h"

#include "gui/project/SafeFile.h"

namespace dorvik {

void prepareStageFiles(TProgramData& project, const std::string& projectFile, int kind) {
  if (project.StageCount <= 1 || project.IncompletelyRead) return;
  try {
    project.SplitIntoStageFiles(projectFile);
    const BlockLayout layout = layoutForKind(kind);
    if (layout != BlockLayout::Current)
      project.ConvertStageFiles(layout);
    else
      project.StageFileName = project.StageFileFor(project.CurrentStage);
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
