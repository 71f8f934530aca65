#include "gui/main/ProjectFileNames.h"

#include <QDir>
#include <QFileInfo>

namespace dorvik {

QString ProjectFileWithExtension(const QString& projectFile, const QString& extension) {
  const QFileInfo info(projectFile);
  const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return QDir(info.path()).filePath(base + extension);
}

}  // namespace dorvik
