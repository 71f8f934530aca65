#pragma once
// The result sections of a block: the iteration monitor lines of the run
// notes, the solution results and tieback results of the report, and the
// results part of the plot data file.
#include <string>

#include "engine/run/RunState.h"

namespace dorvik {

// The run-notes header of a block's iteration monitor.
void writeMonitorHeader(RunState& state);
// One monitor line for the iteration just finished.
std::string monitorLine(const WallModel& wall);

// Slope, moment, shear and net reaction from the final deflections; writes
// the solution results (and the tieback results when there are tiebacks) and
// keeps the rows for the plot data file.
void writeSolutionResults(RunState& state);

// The results part of the plot data file, headed by plotCaseCode.
void writeResultsPart(RunState& state);

}  // namespace dorvik
