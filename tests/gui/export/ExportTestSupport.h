#pragma once
// Helpers of the export tests: plots made up in place, a scratch folder, and
// the independent reading of a written workbook.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/graphics/GraphPlot.h"

namespace dorvik::testing {

// A plot whose curve c (from 0) holds `points` points (p, c * 10 + p / 4).
inline TGraphPlot MadeUpPlot(const std::string& caption, int curves, int points, bool xOnTop) {
  TGraphPlot plot;
  plot.Caption = caption;
  plot.CurveName = "Load #";
  plot.XCaption = "Deflection";
  plot.XUnits = "L";
  plot.YCaption = "Depth";
  plot.YUnits = "L2";
  plot.XOnTop = xOnTop;
  plot.SetCurveCount(1, curves);
  plot.SetPointCount(1, points);
  for (int c = 0; c < curves; ++c)
    for (int p = 0; p < points; ++p) plot.Curve(1, c).Points[static_cast<std::size_t>(p)] = {p * 1.0, c * 10 + p / 4.0};
  return plot;
}

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("dorvik-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string CommandOutput(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, got);
  return output;
}

// Debian's interpreter, where python3-openpyxl lives, before any other.
inline std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

inline bool HaveWorkbookReader() {
  return CommandOutput(Python() + " -c 'import openpyxl; print(1)' 2>/dev/null") == "1\n";
}

// The workbook as the independent reader sees it (one fact per line).
inline std::string DumpWorkbook(const std::string& path) {
  return CommandOutput(Python() + " " + DORVIK_SOURCE_DIR + "/tests/fixtures/export/dump_workbook.py '" + path +
                       "' 2>&1");
}

}  // namespace dorvik::testing
