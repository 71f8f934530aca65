#pragma once
// The results of an earlier run of a project, as the program and the
// command line show them: the project's own data that the plot data reader
// needs, and the result plots read from the project's ".dv5p" file.
#include <stdexcept>
#include <string>

#include "gui/graphics/PlotDataReader.h"

namespace dorvik {

class TProgramData;

// Units, wall, soil layers and the long-term switch of the project.
PlotProjectInfo PlotProjectInfoOf(const TProgramData& project);

// Why the results of an earlier run cannot be shown; the message is one line.
class EResultsUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the plot data file beside `projectFile` was written before the
// project was last changed: its results are not those of the project as it
// is. False when either file is missing.
bool PlotDataOlderThanProject(const std::string& projectFile);

// Reads `projectFile` (format kind from its extension) and the plot data file
// beside it into `plots`. Throws EResultsUnavailable when either is missing,
// the plot data file is older than the project, or either cannot be read
// completely.
void ReadEarlierRunPlots(const std::string& projectFile, TResultPlots& plots);

}  // namespace dorvik
