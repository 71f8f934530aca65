#pragma once
// The files of a project set, named by replacing the project file's extension.
#include <QString>

namespace dorvik {

// The file of the project set with another extension (".dv5o" ...).
QString ProjectFileWithExtension(const QString& projectFile, const QString& extension);

}  // namespace dorvik
