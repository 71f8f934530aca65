/*
 * Decides which result plots an export takes: either every exportable plot whose first curve group
 * holds a point, or the plots a comma-separated list names by 1-based position or by name. Both
 * results come back in the order of ExportablePlots, whatever order the list used.
 */
#include "gui/export/ExportSelection.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "gui/export/ExportLayout.h"

namespace dorvik {
namespace {

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Only spaces and tabs count as blanks; an all-blank item becomes empty.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An item made only of decimal digits is a 1-based list position; anything else is matched
// case-insensitively against the definition name, either whole ("pltMom") or without its first
// three characters ("mom").
PlotId plotNamed(const std::string& item) {
  const auto& exportable = ExportablePlots();
  int position = 0;
  const auto parsed = std::from_chars(item.data(), item.data() + item.size(), position);
  if (parsed.ec == std::errc() && parsed.ptr == item.data() + item.size()) {
    if (position < 1 || position > static_cast<int>(exportable.size()))
      throw std::invalid_argument("plot number " + item + " is not between 1 and 7");
    return exportable[static_cast<std::size_t>(position - 1)].id;
  }
  const std::string wanted = lowered(item);
  for (const ExportablePlot& plot : exportable) {
    const std::string name = lowered(PlotDefinitions()[static_cast<std::size_t>(plot.id)].name);
    if (name == wanted || name.substr(3) == wanted) return plot.id;
  }
  // The error names every exportable plot so the user can correct the item.
  std::string names;
  for (const ExportablePlot& plot : exportable)
    names += (names.empty() ? "" : ", ") + std::string(PlotDefinitions()[static_cast<std::size_t>(plot.id)].name);
  throw std::invalid_argument("no exportable plot named \"" + item + "\"; the plots are " + names);
}

}  // namespace

// Only group 1 is looked at; curves whose point lists are all empty count as no curves.
bool PlotHasCurves(const TGraphPlot& plot) {
  const auto& curves = plot.Group(1);
  return std::any_of(curves.begin(), curves.end(), [](const TLine& line) { return !line.Points.empty(); });
}

std::vector<PlotId> PlotsWithCurves(const TResultPlots& plots) {
  std::vector<PlotId> chosen;
  for (const ExportablePlot& plot : ExportablePlots())
    if (PlotHasCurves(plots[plot.id])) chosen.push_back(plot.id);
  return chosen;
}

std::vector<PlotId> ParsePlotList(const std::string& list) {
  std::vector<PlotId> named;
  std::size_t start = 0;
  // Using <= makes a trailing comma yield one more, empty, item, so "2," and "" are both rejected.
  while (start <= list.size()) {
    // A missing comma is clamped to the end, which makes the last item run to the end of the text.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = trimmed(list.substr(start, comma - start));
    if (item.empty()) throw std::invalid_argument("the plot list \"" + list + "\" has an empty item");
    const PlotId id = plotNamed(item);
    // Repeats such as "2,pltDef" (both the deflection plot) are kept once.
    if (std::find(named.begin(), named.end(), id) == named.end()) named.push_back(id);
    start = comma + 1;
  }
  // Reorders to list order, so "mom,2" gives deflection before moment.
  std::vector<PlotId> ordered;
  for (const ExportablePlot& plot : ExportablePlots())
    if (std::find(named.begin(), named.end(), plot.id) != named.end()) ordered.push_back(plot.id);
  return ordered;
}

}  // namespace dorvik
