/*
 * Gives the window tests one shared application and a few helpers that drive a main window the way
 * a user would. EnsureApplication must run before any window is built: it creates the application
 * once per process on the offscreen platform and sends every QSettings read and write to a private
 * temporary folder. OpenAndRunExample reads the TScriptedPrompts log that the window fills through
 * the installed prompts, clearing it between the open and the run so each stage's messages can be
 * judged on their own. EnterCantileverInSand writes straight into the window's project and tables,
 * and ReviewPicture saves a screenshot only when a folder is named in the environment.
 */
#include "GuiTestSupport.h"

#include "gui/main/Application.h"
#include "gui/main/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <memory>

namespace dorvik::testing {

void EnsureApplication() {
  // The application lives until the process ends: destroying it among the
  // static objects at exit is not safe on every platform plugin.
  static TApplication* app = nullptr;
  // Static so the folder, and with it the redirected settings, lasts as long as the application;
  // the unique_ptr removes it only at process exit.
  static std::unique_ptr<QTemporaryDir> settingsFolder;
  // Later calls return at once, so every test in the process shares the single application made by
  // the first call.
  if (app) return;
  // Only set when empty, so a platform chosen by the caller's environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  settingsFolder = std::make_unique<QTemporaryDir>();
  // Both formats are redirected so that no test reads or changes the settings of the real user.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder->path());
  // The application keeps the argc and argv it is given for its whole life, so they are static and
  // outlive this call.
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  app = new TApplication(argc, argv);
}

QString EngineFolder() { return QStringLiteral(DORVIK_BIN_DIR); }

QString OpenAndRunExample(TMainForm& window, TScriptedPrompts& prompts, const QString& folder, const char* example) {
  const QString copy = QDir(folder).filePath(QString::fromLatin1(example));
  // QFile::copy does not overwrite an existing file, so a copy left by an earlier call is removed
  // first.
  QFile::remove(copy);
  if (!QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/") + QString::fromLatin1(example), copy))
    return QStringLiteral("the example cannot be copied to ") + copy;
  // The copy keeps the source file's permissions; owner read and write lets the program save
  // beside and into it.
  QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  if (!window.OpenFile(copy, 1)) return QStringLiteral("not opened: ") + prompts.shown.join(QLatin1Char('\n'));
  // Cleared so that only the run's own messages are searched for the completion notice below.
  prompts.shown.clear();
  window.Command(MainCommand::CompRun).trigger();
  const QString completed = QStringLiteral(
      "information: Computations are completed. Please, check output file for results or error messages.");
  // Success is recognised only by this exact notice; any other outcome returns every message the
  // run showed.
  if (!prompts.shown.contains(completed))
    return QStringLiteral("not completed: ") + prompts.shown.join(QLatin1Char('\n'));
  return {};
}

std::string NameOf(const TMainForm& window, MainCommand command) {
  return window.Command(command).objectName().toStdString();
}

void EnterCantileverInSand(TMainForm& window, double stiffness) {
  TProgramData& p = window.Project();
  // 40 increments of 6 give 240, the 20 ft wall of the header counted in inches; FreeHeight 120 is
  // likewise the 10 ft cut.
  p.IncrementCount = 40;
  p.IncrementLength = 6;
  p.FreeHeight = 120;
  p.MaxDeflection = 20;
  p.ActiveWidth = 12;
  p.PYWidth = 12;
  p.WaterDepthBackfill = 100;
  p.WaterDepthExcavation = 100;
  TGridTable& wallStiffness = window.Tables().PileSect();
  // The end node 40 equals IncrementCount, so the one stiffness row reaches the tip; an end node
  // beyond the increments is refused before any run.
  wallStiffness.Data(1, 0).SetInteger(40);
  wallStiffness.Data(3, 0).SetFloat(stiffness);
  TGridTable& soil = window.Tables().NewSoil();
  soil.Data(0, 0).SetInteger(4);
  soil.Data(1, 0).SetFloat(40);
  // Column 2 of the soil row holds a nested table, here filled with two identical rows.
  TGridTable* sand = soil.Data(2, 0).SubTable();
  for (int row = 0; row < 2; ++row) {
    sand->Data(0, row).SetFloat(120);
    sand->Data(1, row).SetFloat(30);
    sand->Data(2, row).SetFloat(90);
  }
}

void ReviewPicture(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("DORVIK_SCREENSHOT_DIR");
  // Without a folder or a widget nothing is grabbed.
  if (folder.isEmpty() || !widget) return;
  // Pending layout and paint events are delivered first, so the grab shows the widget's current
  // state.
  QApplication::processEvents();
  widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace dorvik::testing
