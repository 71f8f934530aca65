/*
 * Keeps the seventeen result graphs as a data table and builds the plot set from it.
 * PlotDefinitions gives each PlotId its component name, caption, curve-name prefix, axis captions,
 * units and two flags. MakePlot copies an entry onto a TGraphPlot, and TResultPlots's constructor
 * stores one plot per entry at its id's index. PlotIdByName maps a user's name to an id by
 * comparing lowercase text with '&' removed, first against the Graphics menu namings, then against
 * the definitions.
 */
#include "gui/graphics/PlotDefinitions.h"

#include <cctype>
#include <string>

namespace dorvik {

const std::array<PlotDefinition, kPlotCount>& PlotDefinitions() {
  // Built once on first call. Entries follow PlotId order, and field order is id, name, caption,
  // curve name, x caption, x units, y caption, y units, x on top, show legend. A new plot needs an
  // enum value, a larger kPlotCount and an entry here.
  static const std::array<PlotDefinition, kPlotCount> definitions = {{
      {PlotId::MomEi, "pltMomEi", "EI vs Moment", "Axial Load ", "Moment", "", "EI", "", false, true},
      {PlotId::MomCurv, "pltMomCurv", "Moment vs Curvature", "Axial Load ", "Curvature (rad)", "", "Moment", "", false,
       true},
      {PlotId::Inter, "pltInter", "Interaction Diagram", "Curve #", "Bending Moment", "", "Axial Load", "", false,
       false},
      {PlotId::PY, "pltPY", "p-y Curves", "Depth", "y", "L", "p", "F/L", false, true},
      {PlotId::Def, "pltDef", "Deflection vs Depth", "Load #", "Deflection", "L", "Depth", "", true, true},
      {PlotId::Mom, "pltMom", "Moment vs Depth", "Load #", "Bending Moment", "", "Depth", "", true, true},
      {PlotId::Shear, "pltShear", "Shear vs Depth", "Load #", "Shear", "", "Depth", "", true, true},
      {PlotId::Soil, "pltSoil", "Net Reaction vs Depth", "Load #", "Reaction", "F", "Depth", "", true, true},
      {PlotId::LM, "pltLM", "Load vs Max Bending Moment", "Curve #", "Max Bending Moment", "", "Lateral Load", "",
       false, true},
      {PlotId::LD, "pltLD", "Earth Pressure Distribution", "Curve #", "Distributed load", "F/L", "Depth", "", true,
       true},
      {PlotId::PtKyy, "pltPtKyy", "Lateral Load vs K22", "Axial Load", "Lateral Load", "F", "Foundation Stiffness, K22",
       "F/L", false, false},
      {PlotId::PtK12, "pltPtK12", "Lateral Load vs K23", "Curve #", "lateral Load", "F", "Foundation Stiffness, K23",
       "F/L", false, false},
      {PlotId::MtK21, "pltMtK21", "Bending Moment vs K32", "Curve #", "Bending Moment", "L-F",
       "Foundation Stiffness, K32", "L-F/Rad.", false, false},
      {PlotId::MtK22, "pltMtK22", "Bending Moment vs K33", "Curve #", "Bending Moment", "L-F",
       "Foundation Stiffness, K33", "L-F/Rad.", false, false},
      {PlotId::YL, "pltYL", "Pile Length vs Top Deflection", "Curve #", "Pile Length", "L", "Pile-Head Deflection", "L",
       false, true},
      {PlotId::DMS, "pltDMS", "Deflection, Moment, Shear vs Depth", "Curve #", "Deflection", "L", "Depth", "", true,
       true},
      {PlotId::Combine, "PltCombine", "Earth Pressure Combined", "Curve #", "Distributed Load", "F/L", "Depth", "L2",
       true, true},
  }};
  return definitions;
}

TGraphPlot MakePlot(const PlotDefinition& definition) {
  TGraphPlot plot;
  plot.Name = definition.name;
  plot.Caption = definition.caption;
  plot.CurveName = definition.curveName;
  plot.XCaption = definition.xCaption;
  plot.XUnits = definition.xUnits;
  plot.YCaption = definition.yCaption;
  plot.YUnits = definition.yUnits;
  plot.XOnTop = definition.xOnTop;
  plot.ShowLegend = definition.showLegend;
  return plot;
}

// Only eight plots have a short name and menu caption; the others are found only through their
// definitions.
const std::vector<PlotNaming>& PlotNamings() {
  static const std::vector<PlotNaming> namings = {
      {PlotId::PY, "py", "p-y Curves"},
      {PlotId::Def, "deflection", "Deflection vs Depth"},
      {PlotId::Mom, "moment", "Moment vs Depth"},
      {PlotId::Shear, "shear", "Shear vs Depth"},
      {PlotId::Soil, "reaction", "Net Reaction vs Depth"},
      {PlotId::DMS, "dms", "Deflection, Moment and Shear"},
      {PlotId::LD, "pressure", "Earth Pressure Distribution"},
      {PlotId::Combine, "combined", "Earth Pressure Combined"},
  };
  return namings;
}

namespace {

// Drops every '&' and lowercases each character through unsigned char, so "&Deflection vs Depth"
// becomes "deflection vs depth".
std::string comparable(std::string_view text) {
  std::string result;
  for (char c : text)
    if (c != '&') result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::optional<PlotId> PlotIdByName(std::string_view name) {
  const std::string wanted = comparable(name);
  // A name that is empty or only '&' matches nothing.
  if (wanted.empty()) return std::nullopt;
  // Namings are tried before definitions, so a short name or menu caption wins over any definition
  // text.
  for (const PlotNaming& naming : PlotNamings())
    if (wanted == naming.shortName || wanted == comparable(naming.menuCaption)) return naming.id;
  for (const PlotDefinition& definition : PlotDefinitions()) {
    const std::string component = comparable(definition.name);
    // Component names are lowercased first, so "PltCombine" also takes the prefix test; "def"
    // finds "pltDef".
    if (wanted == component || wanted == comparable(definition.caption) ||
        (component.rfind("plt", 0) == 0 && component.substr(3) == wanted))
      return definition.id;
  }
  return std::nullopt;
}

// Each plot lands at its id's index, so operator[] and All() agree with PlotId.
TResultPlots::TResultPlots() {
  for (const PlotDefinition& definition : PlotDefinitions())
    plots_[static_cast<std::size_t>(definition.id)] = MakePlot(definition);
  // p-y curves end in far tail points; the window starts where they work.
  (*this)[PlotId::PY].StartOnWorkingRange = true;
}

// Unlike PlotIdByName, this compares the component name exactly and with case.
TGraphPlot* TResultPlots::Find(std::string_view name) {
  for (TGraphPlot& plot : plots_)
    if (plot.Name == name) return &plot;
  return nullptr;
}

}  // namespace dorvik
