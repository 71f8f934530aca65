// Growth of the project reader with the row count: the bundled cantilever
// example with 10^3 to 2x10^5 concentrated-load rows (about 19 bytes each),
// read as the program's Open, `resave`, `plot` and `export` read it. The
// time is fitted to a straight line in N; its RMS should stay at a few per
// cent, and the bytes per second the same at every size. The same projects
// are also written to text in memory, as live analysis does to look for an
// edit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "gui/project/ProgramData.h"
#include "gui/tables/TableDefinitions.h"

namespace {

namespace fs = std::filesystem;

// The example with its concentrated-load count (line 5) replaced by `rows`
// rows of a 100 lb load at node 12.
std::string projectWithLoadRows(int rows) {
  std::ifstream in(fs::path(DORVIK_SOURCE_DIR) / "examples/cantilever-sand-english.dv5d", std::ios::binary);
  std::stringstream original;
  original << in.rdbuf();
  const std::string text = original.str();
  std::size_t lineStart = 0;
  for (int line = 1; line < 5; ++line) lineStart = text.find('\n', lineStart) + 1;
  const std::size_t lineEnd = text.find('\n', lineStart) + 1;
  std::string result = text.substr(0, lineStart) + std::to_string(rows) + "\r\n";
  for (int r = 0; r < rows; ++r) result += "12\t12\t0\t100\t0\t0\r\n";
  return result + text.substr(lineEnd);
}

class ProjectFile {
 public:
  explicit ProjectFile(int rows) {
    std::string pattern = (fs::temp_directory_path() / "dorvik-readbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a benchmark folder");
    folder_ = pattern;
    path_ = folder_ / "rows.dv5d";
    std::ofstream(path_, std::ios::binary) << projectWithLoadRows(rows);
  }
  ~ProjectFile() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path folder_, path_;
};

void BM_ReadProjectRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const ProjectFile file(rows);
  for (auto _ : state) {
    dorvik::TInputTables tables;
    const auto project = dorvik::TProgramData::LoadFromFile(tables, file.path().string(),
                                                            dorvik::kindForExtension(file.path().string()));
    if (project->IncompletelyRead) {
      state.SkipWithError(project->ReadFailure.c_str());
      break;
    }
    benchmark::DoNotOptimize(project->Table(dorvik::TableRole::ConcentratedLoads).RowCount());
  }
  state.SetComplexityN(rows);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(file.path())));
}
BENCHMARK(BM_ReadProjectRows)
    ->RangeMultiplier(4)
    ->Range(1000, 256000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The text Save would write, made in memory: live analysis makes it after
// every keyboard and mouse action and on its slow look at the project.
void BM_AnalysisTextRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const ProjectFile file(rows);
  dorvik::TInputTables tables;
  const auto project =
      dorvik::TProgramData::LoadFromFile(tables, file.path().string(), dorvik::kindForExtension(file.path().string()));
  if (project->IncompletelyRead) {
    state.SkipWithError(project->ReadFailure.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(project->AnalysisText().size());
  state.SetComplexityN(rows);
}
BENCHMARK(BM_AnalysisTextRows)
    ->RangeMultiplier(4)
    ->Range(1000, 256000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
