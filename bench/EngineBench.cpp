// Speed of a whole engine call (files included) and of one solver iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/BenchmarkWall.h"
#include "engine/run/Run.h"
#include "engine/solver/Solver.h"
#include "engine/solver/WallModel.h"

namespace {

namespace fs = std::filesystem;

// A private folder holding the benchmark project and its run-control file;
// the current folder while the whole-call benchmark runs.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "dorvik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a benchmark folder");
    path_ = pattern;
    write(path_ / "wall.dv5d", dorvik::bench::benchmarkProjectText());
    std::string names = "2015.5.10\nBenchmark\n\n0\n";
    for (const char* ext : {".dv5d", ".dv5o", ".dv5p", ".dv5r"})
      names += (path_ / (std::string("wall") + ext)).string() + "\n";
    write(path_ / "NAMES.dat", names);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  fs::path path_;
};

int reportedIterations(const fs::path& report) {
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    const auto at = line.find("RESULTS -- ITERATION");
    if (at != std::string::npos) return std::atoi(line.c_str() + at + 20);
  }
  return 0;
}

void BM_WholeEngineCall(benchmark::State& state) {
  BenchFolder folder;
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  std::int32_t result = 0;
  for (auto _ : state) result = dorvik::runEngine(10);
  fs::current_path(previous);
  if (result != dorvik::kRunPerformed) state.SkipWithError("the engine did not perform the run");
  state.counters["iterations"] = reportedIterations(folder.path() / "wall.dv5o");
}
BENCHMARK(BM_WholeEngineCall)->Unit(benchmark::kMillisecond);

// One iteration of the solution (soil springs, recursion, sweep) on walls of
// growing length; its cost should grow linearly with the stations.
void BM_SolverIteration(benchmark::State& state) {
  dorvik::WallModel wall;
  dorvik::bench::buildBenchmarkWall(wall, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    dorvik::solveIteration(wall);
    benchmark::DoNotOptimize(wall.W[0]);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SolverIteration)->Arg(75)->Arg(150)->Arg(300)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
