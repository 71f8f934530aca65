#pragma once
// What the calculation report says, in order: cover (wall summary and run
// outcome), inputs, method, results summary, diagrams and the station tables
// of the last iteration. Qt-free: the result is a ReportDocument.
#include <string>
#include <vector>

#include "gui/report/ReportDocument.h"
#include "gui/report/RunOutcome.h"

namespace dorvik {
class TProgramData;
class TResultPlots;
}  // namespace dorvik

namespace dorvik::report {

// The inputs of one problem block: the project for a single or short- and
// long-term analysis, one stage of a staged project.
struct InputBlock {
  std::string name;  // "Stage 2"; empty for a project without stages
  const TProgramData* data = nullptr;
};

struct ReportSources {
  std::string projectFile;
  std::string programVersion;
  const TProgramData* project = nullptr;  // stage 1 of a staged project
  std::vector<InputBlock> inputs;         // one per stage, or the project
  RunOutcome outcome;
  const TResultPlots* plots = nullptr;  // the result plots read from the plot data file
  bool sideView = true;                 // the wall side view can be drawn
};

ReportDocument BuildReportDocument(const ReportSources& sources);

// The name of each block of the run: "Stage k", "Short-term" and
// "Long-term", or "Analysis".
std::vector<std::string> BlockNames(const TProgramData& project, std::size_t blockCount);

// 4 significant digits, plain where it reads well ("141.4", "0.0125",
// "1.25E-5"); "-" for a value that is not a number.
std::string Engineering(double value);

// The text printed as the largest moment of a block: value, unit, depth.
std::string ValueAtDepthText(const ValueAtDepth& value, const std::string& unit, const std::string& depthUnit);

}  // namespace dorvik::report
