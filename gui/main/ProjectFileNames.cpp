/*
 * Names a project set's files from the project file by swapping its extension, and adds the
 * default extension to a typed name that has none.
 */
#include "gui/main/ProjectFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace dorvik {

QString ProjectFileWithExtension(const QString& projectFile, const QString& extension) {
  const QFileInfo info(projectFile);
  // Only the last suffix is dropped, so "a.b.dv5d" with ".dv5o" gives "a.b.dv5o".
  const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return QDir(info.path()).filePath(base + extension);
}

QString ProjectFileForSaving(const QString& typedName) {
  const QFileInfo info(typedName);
  if (info.fileName().isEmpty() || !info.suffix().isEmpty()) return typedName;
  if (typedName.endsWith(QLatin1Char('.'))) return typedName + QStringLiteral("dv5d");
  return typedName + QStringLiteral(".dv5d");
}

}  // namespace dorvik
