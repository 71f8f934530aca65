// Takes the pictures of docs/screenshots from the program's windows: every
// data-entry dialog and table window, the staged-construction dialog, the
// main window before and after a run, the result windows of a staged
// example, the warning that refuses a run and the questions before opening
// a project open in another window and before saving over another program's
// file. Run by scripts/refresh-screenshots.sh on a private display; the
// pictures go to the folder named by the first argument.
//
//   dorvik_window_pictures OUT_FOLDER
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QAbstractButton>
#include <QFile>
#include <QMdiArea>
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/gui/main/GuiTestSupport.h"
#include "gui/dialogs/StagedDialog.h"
#include "gui/main/MainForm.h"
#include "gui/tables/widgets/TableChartForm.h"
#include "gui/tables/widgets/TableWindowFactory.h"

namespace dorvik {
namespace {

QString outFolder;

// A failed step throws, so main prints what was missing and exits with 1 rather than leave an
// incomplete set of pictures.
void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("not available: " + what);
}

// Several passes let layouts, repaints and posted events finish before a grab. Widgets scheduled
// for deferred deletion are then deleted, so closed windows are gone from later pictures.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Grabs the widget's own rendering, not the screen, into NAME.png.
void Save(QWidget* widget, const QString& name) {
  Settle();
  const QString file = QDir(outFolder).filePath(name + QStringLiteral(".png"));
  Require(widget->grab().save(file), file.toStdString());
}

// Every input window of a long-term project, and the main window after a run.
void InputWindows() {
  // The scope's prompts answer the program's questions. Answers set at the function's end serve
  // questions asked while the window closes, because the window is declared after the scope and so
  // is destroyed first.
  testing::TPromptScope scope;
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.resize(1200, 800);
  window.show();
  const QString example = QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/project/current_long_term.dv5d");
  // The fixture is opened from a copy in a temporary folder, so nothing the program saves reaches
  // the source tree.
  QTemporaryDir folder;
  QFile::copy(example, folder.filePath(QStringLiteral("full wall.dv5d")));
  window.OpenFile(folder.filePath(QStringLiteral("full wall.dv5d")), 1);
  Save(&window, QStringLiteral("main-window"));

  const std::pair<MainCommand, const char*> dialogs[] = {{MainCommand::DataTitle, "dialog-title"},
                                                         {MainCommand::DataProp, "dialog-wall-properties"},
                                                         {MainCommand::DataCSD, "dialog-wall-configuration"},
                                                         {MainCommand::OptEditor, "dialog-control-options"},
                                                         {MainCommand::DataSurcharge, "dialog-surcharge"},
                                                         {MainCommand::DataConLoads, "dialog-concentrated-loads"},
                                                         {MainCommand::DataTieback, "dialog-tieback"},
                                                         {MainCommand::DataSprings, "dialog-springs"}};
  for (const auto& [command, picture] : dialogs) {
    // Each command is enabled by hand before it is triggered, so the dialog opens whatever the
    // project allows. The dialog becomes the current MDI subwindow, which is grabbed alone.
    window.Command(command).setEnabled(true);
    window.Command(command).trigger();
    QMdiSubWindow* sub = window.MdiArea()->currentSubWindow();
    Require(sub != nullptr, picture);
    Save(sub, QString::fromLatin1(picture));
  }
  window.CloseAllChildren();

  for (auto [table, name] : {std::pair{&window.Tables().PileSect(), "table-wall-stiffness"},
                             std::pair{&window.Tables().NewSoil(), "table-soil-layers"},
                             std::pair{&window.Tables().SurchargeTable(), "table-surcharge"},
                             std::pair{&window.Tables().TiebackTable1(), "table-tieback"}}) {
    table->Show();
    Save(window.MdiArea()->currentSubWindow(), QString::fromLatin1(name));
  }
  // The soil-parameter table is reached through the subtable held by the cell at row 2, column 0
  // of the soil-layer table.
  TGridTable* sand = window.Tables().NewSoil().Data(2, 0).SubTable();
  sand->Show();
  Save(window.MdiArea()->currentSubWindow(), QStringLiteral("table-soil-parameters"));
  Save(&window, QStringLiteral("main-window-tables"));
  window.CloseAllChildren();

  TGridTableChart& curve = window.Tables().PYCurve2();
  // With GetDataFromFile set, seven points symmetric about zero on the clipboard let the chart's
  // paste fill the curve, so the picture shows a drawn line.
  curve.GetDataFromFile = true;
  QApplication::clipboard()->setText(QStringLiteral("-1 -500\n-0.5 -420\n-0.1 -150\n0 0\n0.1 150\n0.5 420\n1 500\n"));
  curve.Show();
  auto* chart = dynamic_cast<TTableChartForm*>(TTableWindowFactoryQt::WindowOf(curve));
  Require(chart != nullptr, "p-y curve chart window");
  chart->PasteValuesFromClipboard();
  window.MdiArea()->currentSubWindow()->adjustSize();
  Save(window.MdiArea()->currentSubWindow(), QStringLiteral("table-p-y-curve-chart"));
  window.CloseAllChildren();

  // The staged dialog is shown and grabbed itself, not through the MDI area.
  TDlgStaged staged(window);
  staged.show();
  Save(&staged, QStringLiteral("dialog-staged-construction"));
  staged.close();

  window.Project().LongTermAnalysis = false;
  window.Command(MainCommand::CompRun).trigger();
  Save(&window, QStringLiteral("main-window-after-run"));
  // Answers No to the one question expected as the window closes.
  scope.prompts.answers = {TUserPrompts::Answer::No};
}

// The result windows of the staged example, after its run.
void ResultWindows() {
  testing::TPromptScope scope;
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.resize(1100, 800);
  window.show();
  QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral("staged-excavation-tieback.dv5d"));
  Require(QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/staged-excavation-tieback.dv5d"), copy), "example");
  // The copy gets owner read and write permission, so the program can write to it even if the
  // source file was read-only.
  QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  Require(window.OpenFile(copy, 1), "example opened");
  window.Command(MainCommand::CompRun).trigger();
  // Stops the program when the run left no plot data, since every result picture below needs it.
  Require(window.PlotsAvailable(), "results of the example");
  // Each result command must be enabled after the run. Events settle first so the window the
  // previous command opened is in place before the next one is triggered.
  auto trigger = [&window](MainCommand command) {
    QAction& action = window.Command(command);
    Require(action.isEnabled(), action.objectName().toStdString());
    Settle();
    action.trigger();
  };
  for (const auto& [item, name] :
       {std::pair{MainCommand::GrPY, "result-p-y-curves"}, std::pair{MainCommand::GrDef, "result-deflection"},
        std::pair{MainCommand::GrDMS, "result-three-panels"}}) {
    trigger(item);
    Save(window.MdiArea()->activeSubWindow(), QString::fromLatin1(name));
  }
  Save(&window, QStringLiteral("result-main-window-plot"));
  for (const auto& [item, name] :
       {std::pair{MainCommand::CompGeometry, "result-side-view"}, std::pair{MainCommand::Comp3D, "result-3d-view"},
        std::pair{MainCommand::GrExport, "result-export"}}) {
    trigger(item);
    QMdiSubWindow* sub = window.MdiArea()->activeSubWindow();
    // Restored and set to 760 by 600, so these three pictures have one size whatever state their
    // windows opened in.
    sub->showNormal();
    sub->resize(760, 600);
    Save(sub, QString::fromLatin1(name));
  }
  window.MdiArea()->tileSubWindows();
  Save(&window, QStringLiteral("result-main-window-tiled"));
  scope.prompts.answers = {TUserPrompts::Answer::No, TUserPrompts::Answer::No};
}

// The warning box that refuses the run of a wall with a negative stiffness,
// as the user sees it (on a display with a window manager for the frame).
void PreRunWarning() {
  testing::TPromptScope scope;
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.show();
  window.Command(MainCommand::FileNew).trigger();
  // A wall with stiffness -72000, the negative value the pre-run check refuses.
  testing::EnterCantileverInSand(window, -72000);
  window.Project().ApplyTiebacks = true;
  window.Tables().TiebackTable1().SetRowCount(1);
  QTemporaryDir folder;
  scope.prompts.saveName = folder.filePath(QStringLiteral("picture.dv5d"));
  window.Command(MainCommand::FileSave).trigger();
  // Real message boxes are shown from here until the run returns, so the warning can be grabbed as
  // the user sees it.
  SetPrompts(nullptr);  // the real message boxes
  bool seen = false;
  // The run blocks in the modal box, so the grab is scheduled first. After 1.5 seconds the timer
  // saves the whole screen, frame included, and the box alone, then accepts the box so the run
  // returns.
  QTimer::singleShot(1500, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = true;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(outFolder).filePath("prerun-warning-screen.png"));
    box->grab().save(QDir(outFolder).filePath("prerun-warning.png"));
    box->accept();
  });
  window.Command(MainCommand::CompRun).trigger();
  SetPrompts(&scope.prompts);
  scope.prompts.answers = {TUserPrompts::Answer::No};
  Require(seen, "the warning that refuses the run");
}

// The question a second window asks before it opens a project the first
// window has open (answered No), and the one Save asks when another program
// saved the file in between (answered Yes).
void ProjectQuestions() {
  testing::TPromptScope scope;
  QTemporaryDir folder;
  const QString shared = folder.filePath(QStringLiteral("shared.dv5d"));
  TMainForm first;
  first.show();
  scope.prompts.saveName = shared;
  // Save As writes the shared file under the name the prompts give, so the first window now has it
  // open.
  first.Command(MainCommand::FileSaveAs).trigger();
  TMainForm second;
  second.show();
  // Schedules one grab and click for the modal box that has BUTTON; a box without that button is
  // left alone and seen stays false.
  const auto answer = [](const char* picture, QMessageBox::StandardButton button, bool& seen) {
    QTimer::singleShot(1500, [picture, button, &seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->button(button)) return;
      seen = true;
      box->grab().save(QDir(outFolder).filePath(QString::fromLatin1(picture)));
      box->button(button)->click();
    });
  };
  SetPrompts(nullptr);  // the real message boxes
  bool openSeen = false;
  // Armed before OpenFile, because the question is modal and OpenFile does not return until it is
  // answered.
  answer("open-held-question.png", QMessageBox::No, openSeen);
  second.OpenFile(shared, 1);
  // Another program replaces the file; the first window's Save asks.
  QFile::remove(shared);
  // Copying another example over the removed file changes it on disk, which the first window's
  // Save then asks about.
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/cantilever-sand-english.dv5d"), shared);
  bool saveSeen = false;
  answer("save-changed-question.png", QMessageBox::Yes, saveSeen);
  first.Command(MainCommand::FileSave).trigger();
  SetPrompts(&scope.prompts);
  scope.prompts.answers = {TUserPrompts::Answer::No, TUserPrompts::Answer::No};
  Require(openSeen, "the question before opening a project open elsewhere");
  Require(saveSeen, "the question before saving over another program's file");
}

}  // namespace
}  // namespace dorvik

int main(int argc, char** argv) {
  // Status 2 for wrong usage, 1 when the folder or any picture fails.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argv[0]);
    return 2;
  }
  dorvik::outFolder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dorvik::outFolder)) {
    std::fprintf(stderr, "the folder %s cannot be created\n", argv[1]);
    return 1;
  }
  try {
    dorvik::testing::EnsureApplication();
    // Clears the settings stored under this organisation and application name, so nothing kept
    // from earlier sessions changes the pictures.
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    dorvik::InputWindows();
    dorvik::ResultWindows();
    dorvik::PreRunWarning();
    dorvik::ProjectQuestions();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
