#pragma once
// The program's result graphs: their definitions (captions, curve-name
// prefixes, axis units, options) kept as data, and the set of plots the main
// window owns and fills after a run.
//
//   TResultPlots plots;
//   plots[PlotId::Def].Caption        "Deflection vs Depth"
//   plots.Find("pltDef")              the same plot
//   PlotIdByName("deflection")        PlotId::Def
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "gui/graphics/GraphPlot.h"

namespace dorvik {

enum class PlotId {
  MomEi,
  MomCurv,
  Inter,
  PY,
  Def,
  Mom,
  Shear,
  Soil,
  LM,
  LD,
  PtKyy,
  PtK12,
  MtK21,
  MtK22,
  YL,
  DMS,
  Combine,
};

inline constexpr int kPlotCount = 17;

struct PlotDefinition {
  PlotId id;
  const char* name;  // component name, e.g. "pltDef"
  const char* caption;
  const char* curveName;
  const char* xCaption;
  const char* xUnits;
  const char* yCaption;
  const char* yUnits;
  bool xOnTop;
  bool showLegend;
};

const std::array<PlotDefinition, kPlotCount>& PlotDefinitions();

// The result graphs of the Graphics menu under the names a user may give
// them: a short name, the menu caption (without its access-key mark) and
// the component name.
struct PlotNaming {
  PlotId id;
  const char* shortName;    // "deflection"
  const char* menuCaption;  // "Deflection vs Depth"
};
const std::vector<PlotNaming>& PlotNamings();

// The plot a user's name stands for: a short name, a Graphics menu caption
// (with or without "&"), the plot's caption or its component name with or
// without the "plt" prefix, in any case. Nothing when no plot has the name.
std::optional<PlotId> PlotIdByName(std::string_view name);

// A plot set up from its definition (all other options at their defaults).
TGraphPlot MakePlot(const PlotDefinition& definition);

class TResultPlots {
 public:
  TResultPlots();

  TGraphPlot& operator[](PlotId id) { return plots_[static_cast<std::size_t>(id)]; }
  const TGraphPlot& operator[](PlotId id) const { return plots_[static_cast<std::size_t>(id)]; }

  // The plot with the given component name, or nullptr.
  TGraphPlot* Find(std::string_view name);

  std::array<TGraphPlot, kPlotCount>& All() { return plots_; }
  const std::array<TGraphPlot, kPlotCount>& All() const { return plots_; }

 private:
  std::array<TGraphPlot, kPlotCount> plots_;
};

}  // namespace dorvik
