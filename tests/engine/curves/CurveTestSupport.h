#pragma once
// Small profiles for the curve tests and a runner that writes the curve file
// into a fresh temporary directory.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/curves/CurveGenerator.h"
#include "engine/curves/CurveInput.h"
#include "engine/input/SoilBlock.h"

namespace dorvik::test {

// One layer with the same six values at its top and bottom.
inline SoilLayer uniformLayer(int type, double bottom, std::array<double, 6> values) {
  SoilLayer layer;
  layer.type = type;
  layer.bottomDepth = bottom;
  layer.top = values;
  layer.bottom = values;
  return layer;
}

// English units: free height 120 in, WA 96 and WP 24 (no group reduction,
// no continuous wall), water table far below, 50 increments of 12 in.
inline SoilBlock soilBlock(std::vector<SoilLayer> layers) {
  SoilBlock soil;
  soil.freeHeight = 120;
  soil.activeWidth = 96;
  soil.pyWidth = 24;
  soil.waterDepthBackfill = 1.0e6;
  soil.waterDepthExcavation = 1.0e6;
  soil.layers = std::move(layers);
  return soil;
}

inline CurveInput curveInput(const std::string& directory) {
  CurveInput input;
  input.unitSystem = 1;
  input.incrementLength = 12;
  input.incrementCount = 50;
  input.curveFilePath = directory + "/SOILDATA";
  return input;
}

inline std::string freshDirectory(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / ("dorvik_curves_" + name);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

inline std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Generated {
  CurveGenerationResult result;
  std::string report;
  std::string console;
  std::string directory;
};

inline Generated generate(const SoilBlock& soil, CurveInput input, const std::string& name) {
  Generated g;
  g.directory = freshDirectory(name);
  input.curveFilePath = g.directory + "/SOILDATA";
  std::ostringstream report, console;
  g.result = generatePyCurves(soil, input, report, console);
  g.report = report.str();
  g.console = console.str();
  return g;
}

}  // namespace dorvik::test
