// Speed of a whole engine call on a project whose earth pressure and p-y
// curves are generated from the soil layers: a 15 m wall of 300 increments
// in 10 layers of all soil kinds but rock, with a uniform surcharge and a
// point, a line and a strip surcharge, excavated in five stages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/run/Run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStageCount = 5;
constexpr const char* kFreeHeights[kStageCount] = {"2.5", "3", "3.5", "4", "4.5"};

// Soil type, bottom depth (m) and the six values at the top and bottom.
struct LayerLine {
  int type;
  const char* bottom;
  const char* values;
};
constexpr LayerLine kLayers[] = {
    {4, "1.6", "18.5 0.0  32 0.0  24000 0 "},   {4, "3.2", "18.5 0.0  34 0.0  24000 0 "},
    {1, "4.8", "17 25 0.0  0.02 8100 0 "},      {5, "6.4", "18 10 28 0.01 20000 0 "},
    {3, "8", "19.5 80 0.0  0.007 135000 0 "},   {2, "9.6", "19.5 90 0.0  0.006 135000 0 "},
    {4, "11.2", "19 0.0  35 0.0  34000 0 "},    {5, "12.8", "19 15 30 0.008 27000 0 "},
    {2, "14.4", "20 120 0.0  0.005 270000 0 "}, {4, "16", "20 0.0  38 0.0  34000 0 "},
};

std::string stageBlock(int stage) {
  const std::string H = kFreeHeights[stage - 1];
  std::string t = stage == 1 ? "Benchmark wall, generated pressure and curves, five stages"
                             : " Stage No : " + std::to_string(stage);
  t += "\r\n2 0\t1\t0\t2\t2 0 " + std::to_string(kStageCount) + " 0 0\r\n";
  t += "300 0.05\t0.5\t1E-6\t" + H + "\t1\r\n";
  t += "0\t300\t1\t150000\r\n0\r\n0\r\n";
  t += H + "\t1\t1\t3.5\t6\t1\t1\t0\r\n";
  t += "10\t0\t0\t0\t0\t0\r\n";
  t += "3\r\n1\t40\t1500\t0\r\n2\t15\t2000\t0\r\n3\t20\t3000\t2000\r\n";
  t += std::to_string(std::size(kLayers)) + "\r\n";
  for (const LayerLine& layer : kLayers)
    t += std::to_string(layer.type) + " " + layer.bottom + " \r\n" + layer.values + "\r\n" + layer.values + "\r\n";
  t += std::to_string(stage) + "\r\n";
  return t;
}

std::string generatedProjectText() {
  std::string t;
  for (int stage = 1; stage <= kStageCount; ++stage) t += stageBlock(stage);
  return t;
}

// A private folder holding the project and its run-control file.
class GeneratedBenchFolder {
 public:
  GeneratedBenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "dorvik-genbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a benchmark folder");
    path_ = pattern;
    std::ofstream(path_ / "staged.dv5d", std::ios::binary) << generatedProjectText();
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
  if (solved != kStageCount || errors != 0) state.SkipWithError("not every stage was analysed");
  state.counters["stages"] = solved;
}
BENCHMARK(BM_WholeEngineCallGenerated)->Unit(benchmark::kMillisecond);

}  // namespace
