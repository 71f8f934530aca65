#pragma once
// What the calculation report shows of a project's last run, read back from
// the report (.dv5o) and the plot data file (.dv5p) beside the project: per
// block the closure, iterations, warnings, the largest values with their
// depths, the tieback forces and the station table of the last iteration.
//
// This is the only file of the calculation report that knows how the run's
// files are read; the reading itself is the shared run-outcome reader.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvik::report {

struct ValueAtDepth {
  double value = 0;
  double depth = 0;
};

struct TiebackForce {
  int row = 0;
  int station = 0;
  double depth = 0;
  double horizontalForcePerStation = 0;
  double forcePerStation = 0;
  double forcePerTieback = 0;
};

// One station of the last iteration; a value the engine could not print
// (a field of asterisks) is NaN.
struct StationRow {
  double depth = NAN;
  double deflection = NAN;
  double slope = NAN;
  double moment = NAN;
  double shear = NAN;
  double reaction = NAN;
};

struct BlockOutcome {
  std::string title;
  bool closed = true;
  int iterations = 0;
  std::vector<std::string> warnings;  // word for word
  std::optional<ValueAtDepth> deflection, moment, shear;
  std::vector<TiebackForce> tiebacks;
  std::vector<StationRow> stations;  // stations 0 to the increment count
};

struct RunOutcome {
  std::vector<BlockOutcome> blocks;
  std::vector<std::string> errors;                 // error stops, word for word
  std::vector<std::string> unsolvedBlockWarnings;  // warnings of a block that has no results
  bool endOfAnalysis = false;
  std::string runDateTime;  // "December 12, 2026  14:03:07" from the report heading; empty if absent
};

RunOutcome ReadRunOutcome(std::string_view reportText, std::string_view plotText);

// Whether the results beside a project can be reported.
struct ResultsCheck {
  bool usable = false;
  std::string problem;  // why not, one line
};

// The report and plot data file must exist and be no older than the project.
ResultsCheck CheckRunResults(const std::string& projectFile);

}  // namespace dorvik::report
