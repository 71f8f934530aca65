#pragma once
// Which result plots an export takes: the exportable plots that hold curves,
// or the ones a comma-separated list names.
#include <string>
#include <vector>

#include "gui/graphics/PlotDefinitions.h"

namespace dorvik {

// Whether a plot holds at least one point in its curves.
bool PlotHasCurves(const TGraphPlot& plot);

// The exportable plots with curves, in list order.
std::vector<PlotId> PlotsWithCurves(const TResultPlots& plots);

// The plots named in `list` ("2,pltMom,shear"), in list order without
// repeats. Raises std::invalid_argument naming an unknown or empty item.
std::vector<PlotId> ParsePlotList(const std::string& list);

}  // namespace dorvik
