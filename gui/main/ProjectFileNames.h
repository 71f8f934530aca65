#pragma once
// The files of a project set, named by replacing the project file's extension.
#include <QString>

namespace dorvik {

// The file of the project set with another extension (".dv5o" ...).
QString ProjectFileWithExtension(const QString& projectFile, const QString& extension);

// The project file for a name typed in the save dialog: a name without an
// extension (or ending in a dot) gets ".dv5d"; any other name stays as typed,
// so that an older generation's extension is still refused when writing.
QString ProjectFileForSaving(const QString& typedName);

}  // namespace dorvik
