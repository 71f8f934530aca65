// File > "Export Calculation Report (PDF)..." through the real main window:
// refused without current results, written after a run to the chosen file,
// and never onto a project file.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "gui/main/CalculationReportExport.h"
#include "gui/main/MainForm.h"

namespace dorvik {
namespace {

// The example is copied into a temporary folder so that the run and any save write beside the
// copy, never into the examples. The report command is taken from the window's command table
// rather than searched for in the menus.
TEST(CalculationReportMenu, RefusedWithoutResultsThenWrittenAfterTheRun) {
  testing::EnsureApplication();
  testing::TPromptScope scope;
  QTemporaryDir folder;
  const QString project = folder.filePath(QStringLiteral("wall.dv5d"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/cantilever-soft-clay-si.dv5d"), project));
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.OpenDroppedFile(project);
  QAction* item = &window.Command(MainCommand::FileReport);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Export Calculation &Report (PDF)..."));
  EXPECT_FALSE(item->isEnabled()) << "no report file yet";

  // Even when triggered, the command refuses and writes nothing.
  scope.prompts.saveName = folder.filePath(QStringLiteral("wall.pdf"));
  // The export function is called directly because triggering a disabled QAction does nothing, so
  // this reaches the refusal inside the export itself. The refusal is the last prompt shown, and
  // no file appears at the name the save dialog would have given.
  ExportCalculationReport(window);
  ASSERT_FALSE(scope.prompts.shown.isEmpty());
  EXPECT_TRUE(scope.prompts.shown.last().startsWith(QStringLiteral("information: No calculation report: ")))
      << scope.prompts.shown.last().toStdString();
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("wall.pdf"))));

  // The run may ask where to save, and this answers with the project copy itself. The PDF name is
  // set only after the run, so it cannot be mistaken for the project.
  scope.prompts.saveName = project;
  window.Command(MainCommand::CompRun).trigger();
  ASSERT_TRUE(item->isEnabled());
  scope.prompts.shown.clear();
  scope.prompts.saveName = folder.filePath(QStringLiteral("wall.pdf"));
  item->trigger();
  // The save dialog is the only prompt, so a successful export shows no message afterwards.
  EXPECT_EQ(scope.prompts.shown, QStringList{QStringLiteral("save dialog: Export Calculation Report")});
  QFile pdf(folder.filePath(QStringLiteral("wall.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // The first five bytes are the PDF signature, enough to tell a written report from an empty or
  // foreign file.
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(CalculationReportMenu, ChosenNameBecomesAPdfName) {
  // A .pdf suffix is kept in either case, another suffix such as .dv5d is replaced, and a name
  // without one gets .pdf appended, so a chosen project name never becomes the report's target.
  EXPECT_EQ(CalculationReportFileName(QStringLiteral("/a/wall.pdf")), QStringLiteral("/a/wall.pdf"));
  EXPECT_EQ(CalculationReportFileName(QStringLiteral("/a/wall.PDF")), QStringLiteral("/a/wall.PDF"));
  EXPECT_EQ(CalculationReportFileName(QStringLiteral("/a/wall.dv5d")), QStringLiteral("/a/wall.pdf"));
  EXPECT_EQ(CalculationReportFileName(QStringLiteral("/a/wall")), QStringLiteral("/a/wall.pdf"));
}

}  // namespace
}  // namespace dorvik
