// Live analysis from a committed edit to refreshed plots, through the real
// windows: for each bundled example the wall stiffness of the first row is
// typed into its table window and the cell left with a click, as the user
// does; the time runs until the open deflection plot has been redrawn from
// the new results (private copy written, `dorvik run`, outcome and plot
// data read, windows refreshed).
//
//   build/bin/Dorvik2015_live_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "bench/app/ProgramBench.h"
#include "gui/graphics/widgets/PlotForm.h"
#include "gui/main/LiveAnalysis.h"
#include "gui/main/MainForm.h"
#include "gui/prompts/UserPrompts.h"
#include "gui/tables/widgets/TableForm.h"
#include "gui/tables/widgets/TableWindowFactory.h"

namespace {

using dorvik::bench::TSilentPrompts;

QApplication& Application() {
  QApplication& app = dorvik::bench::Application("Dorvik2015_live_bench");
  // The live setting goes to a private folder, not to the user's settings.
  static QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  return app;
}

// Waits (handling events) until `done` or 20 s have passed.
template <class Done>
bool WaitFor(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

void BM_LiveEditToRefreshedPlot(benchmark::State& state, const char* example) {
  Application();
  TSilentPrompts prompts;
  dorvik::SetPrompts(&prompts);
  QTemporaryDir folder;
  const QString project = folder.filePath(QString::fromLatin1(example));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/") + QString::fromLatin1(example), project);
  QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
  auto window = std::make_unique<dorvik::TMainForm>();
  window->SetEngineFolder(QCoreApplication::applicationDirPath());
  window->show();
  window->OpenFile(project, 1);
  dorvik::TLiveAnalysis& live = *window->LiveAnalysis();
  live.SetOn(true);
  if (!WaitFor([&] { return !live.Busy() && window->PlotsAvailable(); })) {
    state.SkipWithError(("the first live analysis gave no plots: " + live.StatusLine()->text()).toStdString().c_str());
    return;
  }
  window->Command(dorvik::MainCommand::GrDef).trigger();
  dorvik::TPlotForm* plot = nullptr;
  for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
    if (auto* form = qobject_cast<dorvik::TPlotForm*>(sub->widget())) plot = form;
  window->Command(dorvik::MainCommand::DataProp).trigger();
  window->MdiArea()->activeSubWindow()->widget()->findChild<QPushButton*>(QStringLiteral("SectionButton"))->click();
  dorvik::TTableForm* stiffness = dorvik::TTableWindowFactoryQt::WindowOf(window->Tables().PileSect());
  if (!plot || !stiffness) {
    state.SkipWithError("no plot or stiffness window");
    return;
  }
  QTableWidget* grid = stiffness->Grid();
  const QString original = grid->item(0, 4)->text();
  // Plain digits: the cell reads expressions, where "e+09" would be a sum.
  const QString changed = QString::number(original.toDouble() * 1.01, 'f', 3);
  WaitFor([&] { return !live.Busy(); });
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const int refills = plot->CurvesChangedCount();
    grid->setCurrentCell(0, 4);
    grid->item(0, 4)->setText(flip ? changed : original);
    grid->setCurrentCell(0, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    if (!WaitFor([&] { return plot->CurvesChangedCount() > refills; })) {
      state.SkipWithError(("no refreshed plot: " + live.StatusLine()->text()).toStdString().c_str());
      break;
    }
    QCoreApplication::processEvents();  // the repaint
  }
  live.SetOn(false);
  window.reset();
  dorvik::SetPrompts(nullptr);
}

const char* const kExamples[] = {
    "anchored-wall-tieback-springs", "anchored-wall-two-tiebacks-trapezoid",
    "cantilever-sand-english",       "cantilever-soft-clay-english",
    "cantilever-soft-clay-si",       "cantilever-user-pressure",
    "layered-clay-equivalent-depth", "propped-wall-long-term",
    "seven-soil-types-english",      "staged-excavation-tieback",
};

const int kRegistered = [] {
  for (const char* example : kExamples)
    benchmark::RegisterBenchmark((std::string("BM_LiveEditToRefreshedPlot/") + example).c_str(),
                                 [example](benchmark::State& state) {
                                   BM_LiveEditToRefreshedPlot(state, (std::string(example) + ".dv5d").c_str());
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
