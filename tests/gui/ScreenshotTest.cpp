// Pictures of every window of the program for review: written only when
// DORVIK_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "gui/dialogs/StagedDialog.h"
#include "gui/main/MainForm.h"
#include "gui/tables/widgets/TableChartForm.h"
#include "gui/tables/widgets/TableWindowFactory.h"

namespace dorvik {
namespace {

void Save(QWidget* widget, const QString& name) {
  // Pending events are handled first so the widget is laid out and painted before the grab. The
  // ASSERT returns only from this helper.
  QApplication::processEvents();
  const QString folder = qEnvironmentVariable("DORVIK_SCREENSHOT_DIR");
  ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

TEST(Screenshots, EveryWindow) {
  if (qEnvironmentVariableIsEmpty("DORVIK_SCREENSHOT_DIR")) GTEST_SKIP() << "DORVIK_SCREENSHOT_DIR not set";
  testing::EnsureApplication();
  // Stored settings are cleared so that values saved by earlier runs do not change the pictures.
  QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
  testing::TPromptScope scope;
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.resize(1200, 800);
  window.show();
  const QString example = QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/project/current_long_term.dv5d");
  QTemporaryDir folder;
  // The fixture is copied so the run writes into the temporary folder, under a name that contains
  // a space.
  QFile::copy(example, folder.filePath(QStringLiteral("full wall.dv5d")));
  window.OpenFile(folder.filePath(QStringLiteral("full wall.dv5d")), 1);
  Save(&window, QStringLiteral("main-window"));

  const char* dialogs[][2] = {{"DataTitle", "dialog-title"},
                              {"DataProp", "dialog-wall-properties"},
                              {"DataCSD", "dialog-wall-configuration"},
                              {"OptEditor", "dialog-control-options"},
                              {"DataSurcharge", "dialog-surcharge"},
                              {"DataConLoads", "dialog-concentrated-loads"},
                              {"DataTieback", "dialog-tieback"},
                              {"DataSprings", "dialog-springs"}};
  for (const auto& each : dialogs) {
    // The action is enabled first, because it may be disabled in the window's current state.
    window.Action(QString::fromLatin1(each[0]))->setEnabled(true);
    window.Action(QString::fromLatin1(each[0]))->trigger();
    QMdiSubWindow* sub = window.MdiArea()->currentSubWindow();
    ASSERT_NE(sub, nullptr) << each[0];
    Save(sub, QString::fromLatin1(each[1]));
  }
  // The dialogs are closed so that each table window becomes the current sub-window when it is
  // shown.
  window.CloseAllChildren();

  for (auto [table, name] : {std::pair{&window.Tables().PileSect(), "table-wall-stiffness"},
                             std::pair{&window.Tables().NewSoil(), "table-soil-layers"},
                             std::pair{&window.Tables().SurchargeTable(), "table-surcharge"},
                             std::pair{&window.Tables().TiebackTable1(), "table-tieback"}}) {
    table->Show();
    Save(window.MdiArea()->currentSubWindow(), QString::fromLatin1(name));
  }
  // The soil parameters are a sub-table in column 2 of the first soil row.
  TGridTable* sand = window.Tables().NewSoil().Data(2, 0).SubTable();
  sand->Show();
  Save(window.MdiArea()->currentSubWindow(), QStringLiteral("table-soil-parameters"));
  Save(&window, QStringLiteral("main-window-tables"));
  window.CloseAllChildren();

  TGridTableChart& curve = window.Tables().PYCurve2();
  curve.GetDataFromFile = true;
  // Seven y-P points go onto the clipboard, and the paste below fills the chart with them.
  QApplication::clipboard()->setText(QStringLiteral("-1 -500\n-0.5 -420\n-0.1 -150\n0 0\n0.1 150\n0.5 420\n1 500\n"));
  curve.Show();
  auto* chart = dynamic_cast<TTableChartForm*>(TTableWindowFactoryQt::WindowOf(curve));
  ASSERT_NE(chart, nullptr);
  chart->PasteValuesFromClipboard();
  window.MdiArea()->currentSubWindow()->adjustSize();
  Save(window.MdiArea()->currentSubWindow(), QStringLiteral("table-p-y-curve-chart"));
  window.CloseAllChildren();

  // The staged dialog is a separate window of its own, so it is saved directly and not through the
  // MDI area.
  TDlgStaged staged(window);
  staged.show();
  Save(&staged, QStringLiteral("dialog-staged-construction"));
  staged.close();

  window.Project().LongTermAnalysis = false;
  window.Action(QStringLiteral("CompRun"))->trigger();
  Save(&window, QStringLiteral("main-window-after-run"));
  // Any question raised when the window closes at the end of scope is answered No.
  scope.prompts.answers = {TUserPrompts::Answer::No};
}

}  // namespace
}  // namespace dorvik
