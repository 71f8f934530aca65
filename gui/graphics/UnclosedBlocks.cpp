#include "gui/graphics/UnclosedBlocks.h"

#include "gui/graphics/PlotDefinitions.h"
#include "gui/tables/RegularFile.h"

namespace dorvik {

namespace {

// Adds `mark` to the legend name of block k's curves in the depth plots.
void markBlock(TResultPlots& plots, int k, const char* mark) {
  for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS}) {
    TGraphPlot& plot = plots[id];
    for (int group : {1, 3, 4}) {
      if (group != 1 && id != PlotId::DMS) continue;
      if (k >= plot.CurveCount(group)) continue;
      plot.Curve(group, k).Name = plot.CurveNameOf(group, k) + mark;
    }
  }
}

}  // namespace

void MarkUnclosedBlocks(TResultPlots& plots, const TRunOutcome& outcome) {
  for (const TBlockOutcome& block : outcome.blocks)
    if (block.solved && !block.closed) markBlock(plots, block.number - 1, " (not closed)");
}

void MarkUnclosedBlocks(TResultPlots& plots, const std::string& reportFile, const std::string& plotFile) {
  std::string report, plotData, reason;
  if (!ReadRegularFile(plotFile, kMaxDataFileBytes, plotData, reason)) return;
  if (!ReadRegularFile(reportFile, kMaxDataFileBytes, report, reason)) {
    // Only the report says whether a solution closed: without it no curve
    // may pass for a closed one.
    for (int k = 0; k < plots[PlotId::Def].CurveCount(1); ++k) markBlock(plots, k, " (closure unknown)");
    return;
  }
  MarkUnclosedBlocks(plots, ReadRunOutcome(report, plotData));
}

}  // namespace dorvik
