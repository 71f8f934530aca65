// Time to write the calculation report of a five-stage wall of 300
// increments (generated earth pressure and p-y curves) from its project and
// the files of its run; the run itself happens once, before timing, through
// the engine library (never linked in: its types share names with the
// model's).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/BenchmarkWall.h"
#include "gui/report/pdf/CalculationReport.h"
#include "gui/run/EngineRun.h"

namespace {

namespace fs = std::filesystem;

class AnalysedStagedWall {
 public:
  AnalysedStagedWall() {
    std::string pattern = (fs::temp_directory_path() / "dorvik-reportbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a benchmark folder");
    path_ = pattern;
    std::ofstream(project(), std::ios::binary) << dorvik::bench::stagedProjectText();
    // The engine library beside the benchmark, as `dorvik run` calls it.
    dorvik::TRunRequest request;
    request.projectFile = project();
    const dorvik::TRunResult result = dorvik::RunProject(request);
    performed_ = result.status == dorvik::TRunStatus::Performed && !result.outcome.Stopped();
  }
  ~AnalysedStagedWall() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string project() const { return (path_ / "staged.dv5d").string(); }
  std::string pdf() const { return (path_ / "staged.pdf").string(); }
  bool performed() const { return performed_; }

 private:
  fs::path path_;
  bool performed_ = false;
};

void BM_CalculationReportFiveStages(benchmark::State& state) {
  const AnalysedStagedWall wall;
  if (!wall.performed()) {
    state.SkipWithError("the engine did not perform the run");
    return;
  }
  dorvik::report::WrittenReport written;
  for (auto _ : state) written = dorvik::report::WriteCalculationReport(wall.project(), wall.pdf(), std::nullopt);
  state.counters["pages"] = written.pages;
  if (written.runStopped) state.SkipWithError("a stage stopped with an error");
}
BENCHMARK(BM_CalculationReportFiveStages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
