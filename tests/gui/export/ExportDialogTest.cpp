/*
 * Exercises TDlgExport under an offscreen QApplication: the seven-row plot list built from
 * TResultPlots and MenuStates, the Select All and Unselect All actions, the enabled state of the
 * Generate button, and writing a workbook into WorkbookFolder. The OpenWorkbook and ShowMessage
 * hooks are replaced by lambdas that only record their arguments, so no spreadsheet application or
 * message box appears and the calls can be counted. ensureApplication must run before any dialog
 * is constructed.
 */
#include "gui/export/ExportDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "tests/gui/export/ExportTestSupport.h"

namespace dorvik {
namespace {

using testing::MadeUpPlot;
using testing::ScratchFolder;

// Creates one QApplication per process and keeps it for later tests. argc and argv are static
// because QApplication must be able to use them for its whole lifetime. The offscreen platform is
// set only when QT_QPA_PLATFORM is empty, so an explicit setting still wins.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "export_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

// Turns each row into "enabled" or "disabled", plus " checked", so one vector comparison checks
// every row.
std::vector<std::string> states(const TDlgExport& dialog) {
  std::vector<std::string> result;
  for (int row = 0; row < dialog.PlotList()->count(); ++row) {
    const QListWidgetItem* item = dialog.PlotList()->item(row);
    result.push_back(std::string((item->flags() & Qt::ItemIsEnabled) ? "enabled" : "disabled") +
                     (item->checkState() == Qt::Checked ? " checked" : ""));
  }
  return result;
}

TEST(ExportDialog, BeforeAnyRunNothingCanBeExported) {
  ensureApplication();
  TResultPlots plots;
  // With no results and false passed to MenuStates, all seven rows are disabled. Select All then
  // checks nothing, and Generate stays off.
  TDlgExport dialog(plots, TDlgExport::MenuStates(plots, false), "wall.dv5d");
  EXPECT_EQ(dialog.windowTitle(), "Export to Excel");
  EXPECT_EQ(dialog.PlotList()->count(), 7);
  EXPECT_EQ(dialog.PlotList()->item(6)->text(), "Earth Pressure Combined");
  EXPECT_EQ(states(dialog), std::vector<std::string>(7, "disabled"));
  EXPECT_FALSE(dialog.GenerateButton()->isEnabled());
  dialog.SelectAllClick();
  EXPECT_EQ(states(dialog), std::vector<std::string>(7, "disabled"));
  EXPECT_FALSE(dialog.GenerateButton()->isEnabled());
}

TEST(ExportDialog, SelectionButtonsAndGeneratingTheWorkbook) {
  ensureApplication();
  ScratchFolder folder("export-dialog");
  TResultPlots plots;
  plots[PlotId::Def] = MadeUpPlot("Deflection vs Depth", 3, 4, true);
  plots[PlotId::Mom] = MadeUpPlot("Moment vs Depth", 3, 4, true);
  // Only Def and Mom have curves, at rows 1 and 3, so only those rows start enabled and checked.
  TDlgExport dialog(plots, TDlgExport::MenuStates(plots, true), "/some/where/wall.dv5d");
  dialog.WorkbookFolder = QString::fromStdString(folder.Path().string());
  QStringList opened;
  QStringList messages;
  dialog.OpenWorkbook = [&](const QString& path) {
    opened << path;
    // Returning false stands for no application opening the workbook, which triggers the message
    // checked below.
    return false;
  };
  dialog.ShowMessage = [&](const QString& message) { messages << message; };
  EXPECT_EQ(states(dialog), (std::vector<std::string>{"disabled", "enabled checked", "disabled", "enabled checked",
                                                      "disabled", "disabled", "disabled"}));
  dialog.UnselectAllClick();
  EXPECT_FALSE(dialog.GenerateButton()->isEnabled());
  dialog.SelectAllClick();
  EXPECT_TRUE(dialog.GenerateButton()->isEnabled());

  // Unchecking by hand leaves the button enabled: only the Legend sheet.
  dialog.PlotList()->item(1)->setCheckState(Qt::Unchecked);
  dialog.PlotList()->item(3)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(dialog.GenerateButton()->isEnabled());
  dialog.GenerateButton()->click();
  // The workbook takes the project's stem, "wall", and goes into WorkbookFolder, not the project's
  // own folder.
  const QString path = QString::fromStdString(folder.File("wall.xlsx"));
  EXPECT_EQ(dialog.WrittenWorkbook(), path);
  EXPECT_EQ(opened, QStringList{path});
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("no spreadsheet application could open it")) << messages[0].toStdString();
  if (testing::HaveWorkbookReader()) {
    EXPECT_THAT(testing::DumpWorkbook(path.toStdString()), ::testing::HasSubstr("sheets Legend\n"));
  }

  // A folder that cannot take the workbook: a message, nothing opened.
  dialog.PlotList()->item(3)->setCheckState(Qt::Checked);
  // A folder that does not exist makes the write fail. The opened count stays at 1, and only a
  // second message is added.
  dialog.WorkbookFolder = QString::fromStdString(folder.File("missing"));
  dialog.GenerateButton()->click();
  EXPECT_EQ(opened.size(), 1);
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].contains("could not be written")) << messages[1].toStdString();
}

}  // namespace
}  // namespace dorvik
