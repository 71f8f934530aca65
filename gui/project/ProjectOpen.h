#pragma once
// Opening a project file as the Open command does: reading it, and for a
// staged project cutting it into its stage files and converting stage files
// of an older generation to the current layout.
#include "gui/project/ProgramData.h"

#include <memory>
#include <string>

namespace dorvik {

// Reads `fileName` of the given format kind (1 to 4). Any failure, in the
// reading or in the stage files, leaves the project marked IncompletelyRead
// with the reason in ReadFailure.
std::unique_ptr<TProgramData> openProject(TInputTables& tables, const std::string& fileName, int kind);

// For a staged project read from `projectFile` with format `kind`: writes the
// stage files of the project's FileName and converts them to the current
// layout. Nothing for a project without stages or one read incompletely.
void prepareStageFiles(TProgramData& project, const std::string& projectFile, int kind);

}  // namespace dorvik
