#pragma once
// The chart legends of a written workbook get a black border and a white
// interior: the chart parts of the package are rewritten with the legend's
// shape properties, every other part is copied unchanged.
#include <string>

namespace dorvik {

// Rewrites the workbook at `path` in place (through a file beside it).
// Raises EExportError when the package cannot be read or written.
void FrameChartLegends(const std::string& path);

// The legend element of one chart part with its border and interior added
// (the text unchanged when it has no plain legend).
std::string WithFramedLegend(const std::string& chartXml);

}  // namespace dorvik
