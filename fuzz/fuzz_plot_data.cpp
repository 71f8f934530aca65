// libFuzzer target over the plot data file reader: the input bytes are read
// as a ".dv5p" file of a project in each unit system, and the result plots
// are filled from what was read. Reading must end with the plots filled or
// with the reader's message, never with a crash or an endless read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gui/graphics/PlotDataReader.h"
#include "gui/graphics/PlotDefinitions.h"
#include "gui/tables/WordRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static dorvik::TResultPlots plots;  // the program keeps one set of plots
  for (int units = 1; units <= 3; ++units) {
    dorvik::PlotProjectInfo project;
    project.units = units;
    project.incrementCount = 20;
    project.incrementLength = units == 2 ? 0.5 : 12;
    project.freeHeight = 5 * project.incrementLength;
    project.longTermMarker = units == 1 ? 9 : 0;
    project.layers = {{1, 3 * project.incrementLength}, {4, 30 * project.incrementLength}};
    dorvik::TWordReader reader = dorvik::TWordReader::FromText(text);
    const dorvik::PlotReadResult result = dorvik::ReadPlotData(reader, project, plots);
    if (!result.available && result.error.empty()) __builtin_trap();  // a failure always says why
  }
  return 0;
}
