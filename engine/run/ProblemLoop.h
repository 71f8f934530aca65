#pragma once
// The problem loop of a run: every block from its title record to its
// results, the end codes, error stops and the closing lines.
#include "engine/run/RunState.h"

namespace dorvik {

// Analyses the blocks of state.input until an end code ends the run or a
// block stops with an error, then writes the closing lines. The report,
// plot and notes streams must be set up.
void runProblemLoop(RunState& state);

// One block from its title record to its results (no end code).
void analyseBlock(RunState& state);

}  // namespace dorvik
