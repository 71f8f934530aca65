#include "GuiTestSupport.h"

#include "gui/main/Application.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace dorvik::testing {

void EnsureApplication() {
  // The application lives until the process ends: destroying it among the
  // static objects at exit is not safe on every platform plugin.
  static TApplication* app = nullptr;
  static std::unique_ptr<QTemporaryDir> settingsFolder;
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  settingsFolder = std::make_unique<QTemporaryDir>();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  app = new TApplication(argc, argv);
}

QString EngineFolder() { return QStringLiteral(DORVIK_BIN_DIR); }

}  // namespace dorvik::testing
