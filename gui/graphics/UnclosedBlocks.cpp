#include "gui/graphics/UnclosedBlocks.h"

#include "gui/graphics/PlotDefinitions.h"
#include "gui/tables/RegularFile.h"

namespace dorvik {

void MarkUnclosedBlocks(TResultPlots& plots, const TRunOutcome& outcome) {
  for (const TBlockOutcome& block : outcome.blocks) {
    if (!block.solved || block.closed) continue;
    const int k = block.number - 1;
    for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS}) {
      TGraphPlot& plot = plots[id];
      for (int group : {1, 3, 4}) {
        if (group != 1 && id != PlotId::DMS) continue;
        if (k >= plot.CurveCount(group)) continue;
        plot.Curve(group, k).Name = plot.CurveNameOf(group, k) + " (not closed)";
      }
    }
  }
}

void MarkUnclosedBlocks(TResultPlots& plots, const std::string& reportFile, const std::string& plotFile) {
  std::string report, plotData, reason;
  if (!ReadRegularFile(reportFile, kMaxDataFileBytes, report, reason)) return;
  if (!ReadRegularFile(plotFile, kMaxDataFileBytes, plotData, reason)) return;
  MarkUnclosedBlocks(plots, ReadRunOutcome(report, plotData));
}

}  // namespace dorvik
