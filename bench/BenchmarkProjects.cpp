// The staged benchmark project as text. Kept apart from the station-data
// builder, which includes the engine's types: a program that links the
// program's model (whose plot reader has types of the same names) takes only
// this file.
#include <iterator>
#include <string>

#include "bench/BenchmarkWall.h"

namespace dorvik::bench {

namespace {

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

}  // namespace

std::string stagedProjectText() {
  std::string t;
  for (int stage = 1; stage <= kStageCount; ++stage) t += stageBlock(stage);
  return t;
}

}  // namespace dorvik::bench
