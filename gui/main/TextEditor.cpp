/*
 * Holds the editor path in one function-local static and starts that program, or the desktop's
 * handler, on a file.
 */
#include "gui/main/TextEditor.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace dorvik {
namespace {
QString& EditorPath() {
  static QString path;
  return path;
}
}  // namespace

QString TextEditorPath() { return EditorPath(); }
void SetTextEditorPath(const QString& path) { EditorPath() = path; }

bool StartTextEditor(const QString& file) {
  // Trimmed, so a path of blanks counts as none.
  const QString editor = EditorPath().trimmed();
  if (editor.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  return QProcess::startDetached(editor, {file});
}

}  // namespace dorvik
