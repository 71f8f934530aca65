// Computation > Live Analysis through the real windows: an edit refreshes an
// open plot and the status line, a refused edit goes to the status line and
// not to a message box, a hung analysis is stopped, and the user's project
// file is never touched.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "GuiTestSupport.h"
#include "gui/graphics/widgets/PlotForm.h"
#include "gui/main/LiveAnalysis.h"
#include "gui/main/MainForm.h"
#include "gui/main/ResultsSummary.h"
#include "gui/tables/widgets/TableForm.h"
#include "gui/tables/widgets/TableWindowFactory.h"
#include "gui/views/View3dUnit1.h"

namespace dorvik {
namespace {

constexpr int kWait = 30000;

// Types into a table window's cell and leaves it, as the user does.
void Cell(TTableForm& form, int row, int gridColumn, const QString& text) {
  form.Grid()->setCurrentCell(row, gridColumn);
  form.Grid()->item(row, gridColumn)->setText(text);
  form.Grid()->setCurrentCell(row, gridColumn == 1 ? 2 : 1);
  QTest::mouseClick(form.Grid()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
}

// The picture for the manual, when DORVIK_SCREENSHOT_DIR names a folder
// (scripts/refresh-screenshots.sh).
void Picture(QWidget* widget, const char* name) {
  const QString folder = qEnvironmentVariable("DORVIK_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QApplication::processEvents();
  widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

TPlotForm* OpenPlot(TMainForm& window) {
  for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
    if (auto* plot = qobject_cast<TPlotForm*>(sub->widget())) return plot;
  return nullptr;
}

double TopDeflection(const TMainForm& window) {
  const TGraphPlot& plot = const_cast<TMainForm&>(window).Plots()[PlotId::Def];
  return plot.PointCount(1) > 0 ? plot.Curve(1, 0).Points.front().x : 0;
}

struct FileState {
  QByteArray bytes;
  QDateTime modified;
  QStringList folder;
  bool operator==(const FileState& other) const {
    return bytes == other.bytes && modified == other.modified && folder == other.folder;
  }
};

FileState StateOf(const QString& file) {
  QFile in(file);
  in.open(QIODevice::ReadOnly);
  return {in.readAll(), QFileInfo(file).lastModified(), QFileInfo(file).dir().entryList(QDir::Files)};
}

// Every test starts as at the first start of the program.
struct FirstStart {
  FirstStart() {
    testing::EnsureApplication();
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
  }
};

class LiveAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    file = folder.filePath(QStringLiteral("cantilever.dv5d"));
    QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/cantilever-soft-clay-si.dv5d"), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    window.SetEngineFolder(testing::EngineFolder());
    window.show();
    ASSERT_TRUE(window.OpenFile(file, 1));
    scope.prompts.shown.clear();  // the note on the file's generation
    before = StateOf(file);
  }

  // Waits until the analysis of the latest edit has been shown.
  bool WaitForLive() {
    return QTest::qWaitFor([this] { return !live().Busy() && !live().StatusLine()->text().isEmpty(); }, kWait);
  }
  TLiveAnalysis& live() { return *window.LiveAnalysis(); }
  TTableForm& Stiffness() {
    window.Command(MainCommand::DataProp).trigger();
    window.MdiArea()->activeSubWindow()->widget()->findChild<QPushButton*>(QStringLiteral("SectionButton"))->click();
    return *TTableWindowFactoryQt::WindowOf(window.Tables().PileSect());
  }

  FirstStart firstStart;
  testing::TPromptScope scope;
  QTemporaryDir folder;
  QString file;
  TMainForm window;
  FileState before;
};

TEST_F(LiveAnalysis, AnEditRefreshesTheOpenPlotAndTheStatusLineAndLeavesTheProjectFileAlone) {
  EXPECT_FALSE(window.Command(MainCommand::CompLive).isChecked()) << "off at first start";
  // A 3D view opened before any results gets the deformed shape of the first.
  window.Command(MainCommand::Comp3D).trigger();
  TDlgBlock* view = nullptr;
  for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
    if (auto* block = qobject_cast<TDlgBlock*>(sub->widget())) view = block;
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->DeformedShapeAvailable());
  window.Command(MainCommand::CompLive).trigger();
  EXPECT_TRUE(window.Command(MainCommand::CompLive).isChecked());
  ASSERT_TRUE(WaitForLive());
  EXPECT_TRUE(live().StatusLine()->text().startsWith(QStringLiteral("Live: closed in ")))
      << live().StatusLine()->text().toStdString();
  EXPECT_TRUE(window.Command(MainCommand::GrDef).isEnabled()) << "the live results offer the graphs";
  EXPECT_TRUE(view->DeformedShapeAvailable());

  window.Command(MainCommand::CompSummary).trigger();
  ASSERT_NE(window.ResultsSummaryWindow(), nullptr);
  const QString summary = window.ResultsSummaryWindow()->Text();
  window.Command(MainCommand::GrDef).trigger();
  TPlotForm* plot = OpenPlot(window);
  ASSERT_NE(plot, nullptr);
  const double stiffTop = TopDeflection(window);
  const int refills = plot->CurvesChangedCount();

  // Half the wall's stiffness: the wall bends more, in the same plot window.
  Cell(Stiffness(), 0, 4, QStringLiteral("41500"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return plot->CurvesChangedCount() > refills; }, kWait));
  ASSERT_TRUE(WaitForLive());
  EXPECT_EQ(OpenPlot(window), plot);
  EXPECT_NE(window.ResultsSummaryWindow()->Text(), summary) << "the open summary follows";
  EXPECT_GT(std::abs(TopDeflection(window)), std::abs(stiffTop) * 1.2);
  EXPECT_TRUE(live().StatusLine()->text().contains(QStringLiteral("; deflection ")));
  window.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(plot->parentWidget()));
  Picture(&window, "live-analysis-plot.png");
  EXPECT_TRUE(scope.prompts.shown.isEmpty()) << scope.prompts.shown.join('\n').toStdString();

  EXPECT_TRUE(StateOf(file) == before) << "the project file and its folder are untouched";
  EXPECT_FALSE(live().Folder().isEmpty());
  EXPECT_FALSE(live().Folder().startsWith(folder.path()));

  // The choice is remembered for the next start.
  TMainForm next;
  EXPECT_TRUE(next.Command(MainCommand::CompLive).isChecked());
  next.LiveAnalysis()->SetOn(false);
  EXPECT_FALSE(QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK"))
                   .value(QStringLiteral("2015.5.10/Live Analysis"))
                   .toBool());
}

// The results of the edit before stay on screen as if they were the
// refused edit's: they are withdrawn, in the plot and the summary.
TEST_F(LiveAnalysis, ARefusedEditIsShownInTheStatusLineNotInAMessageBox) {
  window.Command(MainCommand::CompLive).trigger();
  ASSERT_TRUE(WaitForLive());
  window.Command(MainCommand::CompSummary).trigger();
  window.Command(MainCommand::GrDef).trigger();
  TPlotForm* plot = OpenPlot(window);
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(TopDeflection(window), 0);
  // The last stiffness row ends below the tip (104 increments).
  Cell(Stiffness(), 0, 2, QStringLiteral("105"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return live().StatusLine()->text().startsWith(QStringLiteral("Live: End Node, 105 in row 1")); }, kWait));
  EXPECT_FALSE(live().StatusLine()->text().contains(QLatin1Char('\r')));
  EXPECT_TRUE(scope.prompts.shown.isEmpty()) << scope.prompts.shown.join('\n').toStdString();
  EXPECT_FALSE(window.PlotsAvailable());
  EXPECT_FALSE(window.Command(MainCommand::GrDef).isEnabled());
  EXPECT_EQ(window.Plots()[PlotId::Def].PointCount(1), 0) << "the open plot shows no earlier edit's curve";
  const QString summary = window.ResultsSummaryWindow()->Text();
  EXPECT_TRUE(summary.contains(QStringLiteral("The run was not performed: End Node, 105 in row 1")))
      << summary.toStdString();
  EXPECT_FALSE(summary.contains(QStringLiteral("closed"))) << summary.toStdString();
  Picture(&window, "live-analysis-refused.png");

  // Corrected, it is analysed again.
  Cell(Stiffness(), 0, 2, QStringLiteral("104"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return live().StatusLine()->text().startsWith(QStringLiteral("Live: closed in ")); }, kWait));
  EXPECT_TRUE(StateOf(file) == before);
}

// A shell script standing in for the analysis program.
QString Script(const QTemporaryDir& tools, const char* name, const QString& body) {
  const QString path = tools.filePath(QString::fromLatin1(name));
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(("#!/bin/sh\n" + body + "\n").toUtf8());
  out.close();
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

TEST_F(LiveAnalysis, AHungAnalysisIsStoppedAndAnObsoleteOneMakesWayForTheNewestEdit) {
  QTemporaryDir tools;
  live().SetAnalysisProgram(Script(tools, "hang", QStringLiteral("exec sleep 300")));
  live().SetTimeLimit(1000);
  window.Command(MainCommand::CompLive).trigger();
  ASSERT_TRUE(WaitForLive());
  EXPECT_EQ(live().StatusLine()->text().toStdString(),
            "Live: not analysed: the analysis gave no answer within 1 s and was stopped");

  // The first analysis hangs, halfway through writing (a working folder and
  // a partly written report); the edit made meanwhile is analysed at once,
  // not after the hung one's time limit, and what the stopped one left goes.
  const QString mark = tools.filePath(QStringLiteral("hung"));
  live().SetAnalysisProgram(
      Script(tools, "first-hangs",
             QStringLiteral(
                 "if [ ! -e '%1' ]; then mkdir \"$TMPDIR/dorvik-run-AbC123\"; : > \"$TMPDIR/.cantilever.dv5o.AbC123\"\n"
                 "  : > '%1'; exec sleep 300; fi\nexec '%2/dorvik' \"$@\"")
                 .arg(mark, testing::EngineFolder())));
  live().SetTimeLimit(kLiveTimeLimitMilliseconds);
  Cell(Stiffness(), 0, 4, QStringLiteral("41500"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, kWait));
  Cell(Stiffness(), 0, 4, QStringLiteral("42000"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return live().StatusLine()->text().startsWith(QStringLiteral("Live: closed in ")); }, kWait));
  const QDir privateFolder(live().Folder());
  EXPECT_FALSE(privateFolder.exists(QStringLiteral("dorvik-run-AbC123")));
  EXPECT_FALSE(privateFolder.exists(QStringLiteral(".cantilever.dv5o.AbC123")));
  EXPECT_TRUE(privateFolder.exists(QStringLiteral("cantilever.dv5o")));
  EXPECT_TRUE(StateOf(file) == before);
}

TEST(LiveAnalysisStages, ChoosingAnotherStageIsAnalysedAndTheProjectFileStays) {
  FirstStart firstStart;
  testing::TPromptScope scope;
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("staged.dv5d"));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/staged-excavation-tieback.dv5d"), file);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  TMainForm window;
  window.SetEngineFolder(testing::EngineFolder());
  window.show();
  ASSERT_TRUE(window.OpenFile(file, 1));
  const FileState before = StateOf(file);
  TLiveAnalysis& live = *window.LiveAnalysis();
  live.SetOn(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !live.Busy() && !live.StatusLine()->text().isEmpty(); }, kWait));
  EXPECT_TRUE(live.StatusLine()->text().startsWith(QStringLiteral("Live: all 3 blocks closed")))
      << live.StatusLine()->text().toStdString();

  QSignalSpy shown(&live, &TLiveAnalysis::shown);
  window.Command(MainCommand::Stage2).trigger();
  EXPECT_EQ(window.Project().CurrentStage, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !live.Busy(); }, kWait));
  EXPECT_TRUE(live.StatusLine()->text().startsWith(QStringLiteral("Live: all 3 blocks closed")));
  EXPECT_TRUE(StateOf(file) == before);
}

}  // namespace
}  // namespace dorvik
