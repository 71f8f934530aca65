// Dorvik2015: the interactive program. An optional argument names the
// project file to open.
#include <QStringList>

#include "gui/main/Application.h"
#include "gui/main/MainForm.h"

int main(int argc, char* argv[]) {
  dorvik::TApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("DORVIK 2015"));
  QApplication::setOrganizationName(QString::fromLatin1(dorvik::kSettingsOrganisation));
  dorvik::TMainForm window;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) window.OpenFromCommandLine(arguments.at(1));
  window.show();
  return QApplication::exec();
}
