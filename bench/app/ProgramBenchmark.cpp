// How long the program takes to a usable main window, and how long a run of
// a bundled example takes from the Run command back to the user (saving,
// checks, the engine call and reading the plot data).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "gui/main/MainForm.h"
#include "bench/app/ProgramBench.h"
#include "gui/prompts/UserPrompts.h"

namespace {

using dorvik::bench::TSilentPrompts;

QApplication& Application() { return dorvik::bench::Application("Dorvik2015_bench"); }

void BM_MainWindowToUsable(benchmark::State& state) {
  Application();
  TSilentPrompts prompts;
  dorvik::SetPrompts(&prompts);
  for (auto _ : state) {
    dorvik::TMainForm window;
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.isVisible());
  }
  dorvik::SetPrompts(nullptr);
}
BENCHMARK(BM_MainWindowToUsable)->Unit(benchmark::kMillisecond);

void BM_RunBundledExample(benchmark::State& state) {
  Application();
  TSilentPrompts prompts;
  dorvik::SetPrompts(&prompts);
  QTemporaryDir folder;
  const QString project = folder.filePath(QStringLiteral("example.dv5d"));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/cantilever-user-pressure.dv5d"), project);
  dorvik::TMainForm window;
  window.SetEngineFolder(QCoreApplication::applicationDirPath());
  window.OpenFile(project, 1);
  for (auto _ : state) {
    window.CompRunClick();
    if (!window.PlotsAvailable()) state.SkipWithError("the run gave no plots");
  }
  dorvik::SetPrompts(nullptr);
}
BENCHMARK(BM_RunBundledExample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
