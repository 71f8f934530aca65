#pragma once
// A block whose solution did not close must never look like a result: its
// curves in the result plots carry " (not closed)" after their legend name,
// wherever the plots are filled (after a run, on opening a project with
// earlier results, `dorvik plot`, `dorvik export`, the calculation report).
#include <string>

#include "gui/graphics/PlotDataReader.h"
#include "gui/run/RunOutcome.h"

namespace dorvik {

// Marks the curves of every solved block of `outcome` that did not close.
void MarkUnclosedBlocks(TResultPlots& plots, const TRunOutcome& outcome);

// The same for the run whose report and plot data files are given. When
// the report cannot be read (moved, deleted, too large), every block's
// curves carry " (closure unknown)"; when the plot data file cannot be read
// nothing is marked (the plots then hold nothing of that run either).
void MarkUnclosedBlocks(TResultPlots& plots, const std::string& reportFile, const std::string& plotFile);

}  // namespace dorvik
