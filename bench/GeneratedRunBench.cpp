// Speed of a whole engine call on a project whose earth pressure and p-y
// curves are generated from the soil layers: a 15 m wall of 300 increments
// in 10 layers of all soil kinds but rock, with a uniform surcharge and a
// point, a line and a strip surcharge, excavated in five stages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/BenchmarkWall.h"
#include "engine/run/Run.h"

namespace {

namespace fs = std::filesystem;

// A private folder holding the project and its run-control file.
class GeneratedBenchFolder {
 public:
  GeneratedBenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "dorvik-genbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a benchmark folder");
    path_ = pattern;
    std::ofstream(path_ / "staged.dv5d", std::ios::binary) << dorvik::bench::stagedProjectText();
    std::string names = "2015.5.10\nGenerated benchmark\n\n0\n";
    for (const char* ext : {".dv5d", ".dv5o", ".dv5p", ".dv5r"})
      names += (path_ / (std::string("staged") + ext)).string() + "\n";
    std::ofstream(path_ / "NAMES.dat", std::ios::binary) << names;
  }
  ~GeneratedBenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Counts what the run reported: blocks with results and error lines.
void countReport(const fs::path& report, int& solvedBlocks, int& errors) {
  std::ifstream in(report);
  std::string line;
  solvedBlocks = errors = 0;
  while (std::getline(in, line)) {
    if (line.find("RESULTS -- ITERATION") != std::string::npos) ++solvedBlocks;
    const auto first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, 5, "ERROR") == 0) ++errors;
  }
}

void BM_WholeEngineCallGenerated(benchmark::State& state) {
  GeneratedBenchFolder folder;
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  std::int32_t result = 0;
  for (auto _ : state) result = dorvik::runEngine(10);
  fs::current_path(previous);
  if (result != dorvik::kRunPerformed) state.SkipWithError("the engine did not perform the run");
  int solved = 0, errors = 0;
  countReport(folder.path() / "staged.dv5o", solved, errors);
  if (solved != dorvik::bench::kStageCount || errors != 0) state.SkipWithError("not every stage was analysed");
  state.counters["stages"] = solved;
}
BENCHMARK(BM_WholeEngineCallGenerated)->Unit(benchmark::kMillisecond);

}  // namespace
