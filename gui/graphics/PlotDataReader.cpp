/*
 * Reads the engine's plot data as a run of problem sections and turns them into the curves, names,
 * captions and level lines of the result plots. ReadPlotData clears the plots first.
 * ReadPlotDataSections then reads every section before FillResultPlots touches any curve, so an
 * EInOutError from the word reader leaves the plots empty and becomes the result's message.
 * FillResultPlots calls its fillers in a fixed order: earth pressure, p-y sets of the last
 * section, depth plots, soil strip, curve names, captions and units, then excavation lines. In
 * English units, depths are divided by 12 and moment and shear by 1000; curves of a group are
 * padded to a shared length by repeating their last point.
 */
#include "gui/graphics/PlotDataReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/units/Units.h"

namespace dorvik {
namespace {

// Divisor that turns depths into feet when the unit system is English, to match the "Depth (ft)"
// captions.
constexpr double kInchesPerFoot = 12;
// Divisor for moment and shear in English units, to match the kips captions set in setCaptions.
constexpr double kPerKip = 1000;

// Only a negative count is rejected, so zero is accepted and the loops that follow simply read
// nothing.
int readCount(TWordReader& reader) {
  const int count = reader.ReadInteger();
  if (count < 0) throw reader.ErrorAtLastItem("A count of 0 or more was expected but not found.");
  return count;
}

// Items are read in the exact order the engine writes them: pressure points of four values, the
// unit system, p-y sets each with a number and (x, y) pairs, the problem count, the row count, the
// unit system again, then one row of five values per station. A change of order here shifts every
// later item.
ProblemSection readSection(TWordReader& reader, bool first) {
  ProblemSection section;
  const int pointCount = readCount(reader);
  for (int i = 0; i < pointCount; ++i) {
    PlotPressurePoint point;
    point.depth = reader.ReadFloat();
    point.netLoad = reader.ReadFloat();
    point.soilPart = reader.ReadFloat();
    point.surchargePart = reader.ReadFloat();
    section.pressure.push_back(point);
  }

  section.unitSystem = reader.ReadInteger();
  const int setCount = readCount(reader);
  for (int j = 0; j < setCount; ++j) {
    PlotCurveSet set;
    set.number = reader.ReadFloat();
    const int count = readCount(reader);
    for (int k = 0; k < count; ++k) {
      TFloatPoint point;
      point.x = reader.ReadFloat();
      point.y = reader.ReadFloat();
      set.points.push_back(point);
    }
    section.curveSets.push_back(std::move(set));
  }

  section.problemCount = reader.ReadInteger();
  // Only the first section's count is checked, because ReadPlotDataSections takes the number of
  // sections from it; later sections' counts are read and kept unchecked.
  if (first && section.problemCount < 1) throw reader.ErrorAtLastItem("The number of problems must be 1 or more.");
  const int rowCount = readCount(reader);
  reader.ReadInteger();  // unit system once more; not used
  for (int i = 0; i < rowCount; ++i) {
    PlotResultRow row;
    row.depth = reader.ReadFloat();
    row.deflection = reader.ReadFloat();
    row.moment = reader.ReadFloat();
    row.shear = reader.ReadFloat();
    row.reaction = reader.ReadFloat();
    section.rows.push_back(row);
  }
  return section;
}

// Curve `index` of the group receives the points; missing points up to the
// group's point count repeat the curve's last point.
void setCurve(TGraphPlot& plot, int group, int index, std::vector<TFloatPoint> points, int pointCount) {
  // An empty list is padded with a default point, since it has no last point to repeat.
  const TFloatPoint last = points.empty() ? TFloatPoint{} : points.back();
  // max keeps a list longer than pointCount whole; e.g. 3 points with pointCount 5 become 5
  // points, the last two copies of point 3.
  points.resize(static_cast<std::size_t>(std::max(pointCount, static_cast<int>(points.size()))), last);
  plot.Curve(group, index).Points = std::move(points);
}

// 12 for English, so depths become feet; 1 for every other unit system.
double depthScale(int unitSystem) { return unitSystem == kEnglish ? kInchesPerFoot : 1; }

// A soil strip entry: `name` labels the layer and `code` becomes the x value of the layer's single
// point in fillSoilStrip.
struct SoilStripEntry {
  const char* name;
  int code;
};

// Types 1 to 3 share one entry; any other value outside 1 to 7, including PlotSoilLayer's default
// 0, gets an empty name and code 0.
SoilStripEntry soilStripEntry(int soilType) {
  switch (soilType) {
    case 1:
    case 2:
    case 3:
      return {" CLAY ", 1};
    case 4:
      return {" SAND ", 7};
    case 5:
      return {" SILT ", 8};
    case 6:
      return {"STRONG ROCK", 9};
    case 7:
      return {"WEAK ROCK", 10};
    default:
      return {"", 0};  // no fill
  }
}

// The number of blocks up to the last one that holds `part`: a run that
// stopped with an error wrote its last block without results (and without
// earth pressure when it stopped before), and such a block gets no curve
// rather than one of made-up zeros.
template <typename Part>
std::size_t blocksWith(const std::vector<ProblemSection>& sections, Part ProblemSection::*part) {
  // Only trailing blocks are dropped: part sizes 40, 0, 40 give 3, while 40, 40, 0 give 2.
  std::size_t count = sections.size();
  while (count > 0 && (sections[count - 1].*part).empty()) --count;
  return count;
}

// Each block with pressure becomes one distribution curve, padded to the largest pressure count of
// all sections, with depths scaled by that block's own unit system; the combined plot scales by
// the project's units instead.
void fillEarthPressure(TResultPlots& plots, const std::vector<ProblemSection>& sections, const PlotProjectInfo& project,
                       int largestPointCount) {
  TGraphPlot& distribution = plots[PlotId::LD];
  const std::size_t blocks = blocksWith(sections, &ProblemSection::pressure);
  distribution.SetCurveCount(1, static_cast<int>(blocks));
  for (std::size_t k = 0; k < blocks; ++k) {
    const double scale = depthScale(sections[k].unitSystem);
    std::vector<TFloatPoint> points;
    for (const PlotPressurePoint& p : sections[k].pressure) points.push_back({p.netLoad, p.depth / scale});
    setCurve(distribution, 1, static_cast<int>(k), std::move(points), largestPointCount);
  }

  // The combined plot shows the first problem's parts.
  TGraphPlot& combined = plots[PlotId::Combine];
  // FillResultPlots returns early on no sections, so front() always has a section here.
  const std::vector<PlotPressurePoint>& first = sections.front().pressure;
  const double scale = depthScale(project.units);
  combined.SetCurveCount(1, 3);
  const char* names[3] = {"Total Earth Pressure", "from Soils ", "from Surcharge Loads"};
  for (int c = 0; c < 3; ++c) {
    std::vector<TFloatPoint> points;
    for (const PlotPressurePoint& p : first) {
      // c picks total, soil or surcharge, in the same order as `names`.
      const double value = c == 0 ? p.netLoad : (c == 1 ? p.soilPart : p.surchargePart);
      points.push_back({value, p.depth / scale});
    }
    // Padded only to its own size, so these curves get no repeated points.
    setCurve(combined, 1, c, std::move(points), static_cast<int>(first.size()));
    combined.Curve(1, c).Name = names[c];
  }
}

// Only the last section's p-y sets are plotted. Each set becomes curve j of group 1, padded to the
// longest set, and its number is both stored on the curve and turned into the legend name by
// CurveSetName.
void fillCurveSets(TResultPlots& plots, const ProblemSection& last, const PlotProjectInfo& project) {
  TGraphPlot& curves = plots[PlotId::PY];
  const int setCount = static_cast<int>(last.curveSets.size());
  curves.SetCurveCount(1, setCount);
  int longest = 0;
  for (const PlotCurveSet& set : last.curveSets) longest = std::max(longest, static_cast<int>(set.points.size()));
  for (int j = 0; j < setCount; ++j) {
    const PlotCurveSet& set = last.curveSets[static_cast<std::size_t>(j)];
    curves.Curve(1, j).Number = set.number;
    setCurve(curves, 1, j, set.points, longest);
    curves.Curve(1, j).Name = CurveSetName(set.number, project);
  }
}

void fillDepthPlots(TResultPlots& plots, const std::vector<ProblemSection>& sections) {
  // Blocks after the last one with rows get no curve, since blocksWith stops there.
  const int problemCount = static_cast<int>(blocksWith(sections, &ProblemSection::rows));
  // The last row is the fictitious station one increment below the tip: it
  // is not part of the wall and is left out of the graphs.
  auto wallRows = [](const ProblemSection& s) { return s.rows.size() >= 2 ? s.rows.size() - 1 : s.rows.size(); };
  // The largest wall-row count over all sections, including those past problemCount, is the length
  // every depth curve is padded to.
  int rowCount = 0;
  for (const ProblemSection& s : sections) rowCount = std::max(rowCount, static_cast<int>(wallRows(s)));

  // Each target maps one row column to a curve group of a plot; the three-panel plot takes
  // deflection, moment and shear in groups 1, 3 and 4.
  struct Target {
    PlotId plot;
    int group;
    double PlotResultRow::*value;
  };
  const Target targets[] = {
      {PlotId::Def, 1, &PlotResultRow::deflection}, {PlotId::Mom, 1, &PlotResultRow::moment},
      {PlotId::Shear, 1, &PlotResultRow::shear},    {PlotId::Soil, 1, &PlotResultRow::reaction},
      {PlotId::DMS, 1, &PlotResultRow::deflection}, {PlotId::DMS, 3, &PlotResultRow::moment},
      {PlotId::DMS, 4, &PlotResultRow::shear},
  };
  // Curve counts must be set before Curve(group, k) is used in the loop below.
  for (const Target& target : targets) plots[target.plot].SetCurveCount(target.group, problemCount);
  plots[PlotId::DMS].ShowThree = true;

  for (int k = 0; k < problemCount; ++k) {
    const ProblemSection& section = sections[static_cast<std::size_t>(k)];
    const bool english = section.unitSystem == kEnglish;
    for (const Target& target : targets) {
      // Only moment and shear become kips; e.g. an English moment of 2500 plots as 2.5 at depth
      // 120 / 12 = 10 ft, while deflection and reaction keep the file's values.
      const bool inKips = target.value == &PlotResultRow::moment || target.value == &PlotResultRow::shear;
      std::vector<TFloatPoint> points;
      for (std::size_t r = 0; r < wallRows(section); ++r) {
        const PlotResultRow& row = section.rows[r];
        double value = row.*(target.value);
        if (english && inKips) value /= kPerKip;
        points.push_back({value, english ? row.depth / kInchesPerFoot : row.depth});
      }
      setCurve(plots[target.plot], target.group, k, std::move(points), rowCount);
    }
  }
}

// Returns without a strip when group 1 of the plot has no curves or no points. Group 2 gets one
// entry per layer, then two "PILE" lines.
void fillSoilStrip(TGraphPlot& combined, const PlotProjectInfo& project) {
  if (combined.CurveCount(1) == 0 || combined.PointCount(1) == 0) return;
  const int layerCount = static_cast<int>(project.layers.size());
  combined.SetCurveCount(2, layerCount + 2);
  for (int i = 0; i < layerCount; ++i) {
    const PlotSoilLayer& layer = project.layers[static_cast<std::size_t>(i)];
    const SoilStripEntry entry = soilStripEntry(layer.soilType);
    TLine& line = combined.Curve(2, i);
    line.Name = entry.name;
    // The layer depth is stored as the table holds it, without the unit scaling applied to the
    // wall lines below.
    line.Points = {{static_cast<double>(entry.code), layer.bottomDepth}};
  }
  combined.WallLineCount = layerCount;
  const double scale = depthScale(project.units);
  // The wall's depth (increments times increment length) and the free height, each scaled; e.g. 40
  // increments of 3 in English units give 120 / 12 = 10.
  const double wallDepths[2] = {project.incrementCount * project.incrementLength / scale, project.freeHeight / scale};
  for (int i = 0; i < 2; ++i) {
    TLine& line = combined.Curve(2, layerCount + i);
    line.Name = "PILE";
    line.Points = {{0, wallDepths[i]}};
  }
}

// One curve per problem block: "Stage 2", "Short-Term" and "Long-Term", or
// for a single block the quantity shown.
void nameProblemCurves(TResultPlots& plots, int problemCount, int longTermMarker) {
  // The loop also stops at the plot's curve count, since blocks without results got no curve. With
  // marker 9 and two blocks the names are "Short-Term" and "Long-Term"; with three, the third is
  // "Stage 3". A single block takes the quantity name. PY is not in this list, so its names from
  // fillCurveSets stay.
  const std::pair<PlotId, const char*> single[] = {{PlotId::Def, "Deflection"}, {PlotId::Mom, "Bending Moment"},
                                                   {PlotId::Shear, "Shear"},    {PlotId::Soil, "Net Reaction"},
                                                   {PlotId::DMS, "Results"},    {PlotId::LD, "Earth Pressure"}};
  for (const auto& [id, quantity] : single) {
    TGraphPlot& plot = plots[id];
    for (int k = 0; k < problemCount && k < plot.CurveCount(1); ++k) {
      std::string name = quantity;
      if (problemCount > 1) name = "Stage " + std::to_string(k + 1);
      if (problemCount > 1 && longTermMarker == 9 && k < 2) name = k == 0 ? "Short-Term" : "Long-Term";
      plot.Curve(1, k).Name = name;
    }
  }
}

// A level with its unit as the depth axis gives it: "3.00 m".
std::string levelWithUnit(double depth, int unitSystem) {
  // kEnglish gives " ft", 2 gives " m", and any other system " L"; 3 becomes "3.00 m" in metric
  // units.
  const char* unit = unitSystem == kEnglish ? " ft" : (unitSystem == 2 ? " m" : " L");
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", depth);
  return text + std::string(unit);
}

// The excavation level across the depth plots: one line for the project, or
// one per construction stage at that stage's level. A level that is not a
// positive number draws no line.
void markExcavation(TResultPlots& plots, const std::vector<double>& freeHeights, bool staged, int unitSystem) {
  std::vector<TGraphPlot::TLevelLine> levels;
  for (std::size_t k = 0; k < freeHeights.size(); ++k) {
    // The negated test also skips zero, negatives and NaN; isfinite skips infinities.
    if (!(freeHeights[k] > 0) || !std::isfinite(freeHeights[k])) continue;
    const double depth = freeHeights[k] / depthScale(unitSystem);
    // Stage numbers come from the index, so a skipped stage keeps the numbers of the others
    // unchanged.
    const std::string name = staged ? "Excavation, Stage " + std::to_string(k + 1) : std::string("Excavation level");
    levels.push_back({depth, name + ": " + levelWithUnit(depth, unitSystem)});
  }
  // All seven depth plots get the same list, replacing any levels they held.
  for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::DMS, PlotId::LD, PlotId::Combine})
    plots[id].Levels = levels;
}

// Depth captions follow the unit system. The three-panel plot copies the captions and x units of
// the deflection, moment and shear plots, so those must be set first. SetUnits then runs on every
// plot.
void setCaptions(TResultPlots& plots, int unitSystem) {
  const bool english = unitSystem == kEnglish;
  const std::string depth = english ? "Depth (ft)" : "Depth (m)";
  for (PlotId id : {PlotId::Def, PlotId::Mom, PlotId::Shear, PlotId::Soil, PlotId::LD}) plots[id].YCaption = depth;
  plots[PlotId::Mom].XCaption = english ? "Bending Moment (in-kips)" : "Bending Moment (m-kN)";
  plots[PlotId::Shear].XCaption = english ? "Shear (kips)" : "Shear (kN)";
  plots[PlotId::MomEi].XCaption = english ? "Moment (in-kips)" : "Moment (m-kN)";
  plots[PlotId::MomEi].YCaption = english ? "EI (kips-in^2)" : "EI (kN-m^2)";
  plots[PlotId::MomCurv].YCaption = english ? "Moment (in-kips)" : "Moment (m-kN)";
  plots[PlotId::Inter].XCaption = english ? "Bending Moment (in-kips)" : "Bending Moment (m-kN)";
  plots[PlotId::Inter].YCaption = english ? "Axial Load (kips)" : "Axial Load (kN)";
  plots[PlotId::LM].XCaption = english ? "Maximum Moment (in-kips)" : "Maximum Moment (m-kN)";
  plots[PlotId::LM].YCaption = english ? "Lateral Load (kips)" : "Lateral Load (kN)";

  TGraphPlot& three = plots[PlotId::DMS];
  const TGraphPlot& deflection = plots[PlotId::Def];
  const TGraphPlot& moment = plots[PlotId::Mom];
  const TGraphPlot& shear = plots[PlotId::Shear];
  three.XCaption = deflection.XCaption;
  three.YCaption = deflection.YCaption;
  three.XUnits = deflection.XUnits;
  three.XCaption2 = moment.XCaption;
  three.YCaption2 = moment.YCaption;
  three.XUnits2 = moment.XUnits;
  three.XCaption3 = shear.XCaption;
  three.YCaption3 = shear.YCaption;
  three.XUnits3 = shear.XUnits;

  for (TGraphPlot& plot : plots.All()) plot.SetUnits(unitSystem);
}

}  // namespace

// With a problem count of 1 the loop does not run; the count is taken only from the first section.
std::vector<ProblemSection> ReadPlotDataSections(TWordReader& reader) {
  std::vector<ProblemSection> sections;
  sections.push_back(readSection(reader, true));
  const int problemCount = sections.front().problemCount;
  for (int k = 1; k < problemCount; ++k) sections.push_back(readSection(reader, false));
  return sections;
}

// Every group's points are set to zero up to kGroupCount and group 2's curves removed, which takes
// away soil strip entries; wall lines and levels are also reset.
void ClearResultPlots(TResultPlots& plots) {
  for (TGraphPlot& plot : plots.All()) {
    for (int group = 1; group <= TGraphPlot::kGroupCount; ++group) plot.SetPointCount(group, 0);
    plot.SetCurveCount(2, 0);
    plot.WallLineCount = 0;
    plot.Levels.clear();
  }
  plots[PlotId::Inter].SetCurveCount(1, 1);
}

// The largest pressure-point count over all sections pads the distribution curves and is returned
// to the caller.
int FillResultPlots(TResultPlots& plots, const std::vector<ProblemSection>& sections, const PlotProjectInfo& project) {
  if (sections.empty()) return 0;
  int largestPointCount = 0;
  for (const ProblemSection& s : sections)
    largestPointCount = std::max(largestPointCount, static_cast<int>(s.pressure.size()));

  fillEarthPressure(plots, sections, project, largestPointCount);
  fillCurveSets(plots, sections.back(), project);
  fillDepthPlots(plots, sections);
  fillSoilStrip(plots[PlotId::DMS], project);
  nameProblemCurves(plots, static_cast<int>(sections.size()), project.longTermMarker);
  // Captions, units and excavation lines all use the last section's unit system.
  setCaptions(plots, sections.back().unitSystem);
  // Construction stages dig to different levels: each stage gets its line;
  // the blocks of a long-term analysis share the project's level.
  const int unitSystem = sections.back().unitSystem;
  // One line at the project's level for a single block or a long-term run; one per stage only when
  // there is a height for each block; otherwise no excavation line is set here.
  if (sections.size() == 1 || project.longTermMarker == 9)
    markExcavation(plots, {project.freeHeight}, false, unitSystem);
  else if (project.stageFreeHeights.size() == sections.size())
    markExcavation(plots, project.stageFreeHeights, true, unitSystem);
  return largestPointCount;
}

// With external curves the number is a station, multiplied by the increment length to give a
// depth; e.g. station 10 at 0.25 m gives "2.50 m". English depths are divided by 12, so 99 gives
// "8.25 ft", and a non-finite depth prints "0.00".
std::string CurveSetName(double number, const PlotProjectInfo& project) {
  double depth = project.externalCurves ? number * project.incrementLength : number;
  if (project.units == kEnglish) depth /= kInchesPerFoot;
  const char* unit = project.units == kEnglish ? " ft" : (project.units == 2 ? " m" : " L");
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::isfinite(depth) ? depth : 0.0);
  return text + std::string(unit);
}

// A default plot set is built, and for each plot index only Title, TitleOnTop and CurveNames are
// copied back; curves, captions and units stay as they are.
void ResetPlotChoices(TResultPlots& plots) {
  const TResultPlots defaults;
  for (std::size_t k = 0; k < plots.All().size(); ++k) {
    TGraphPlot& plot = plots.All()[k];
    const TGraphPlot& fresh = defaults.All()[k];
    plot.Title = fresh.Title;
    plot.TitleOnTop = fresh.TitleOnTop;
    plot.CurveNames = fresh.CurveNames;
  }
}

// available is set only after FillResultPlots returns, so a failed read reports no plots, and the
// earlier clear leaves them empty.
PlotReadResult ReadPlotData(TWordReader& reader, const PlotProjectInfo& project, TResultPlots& plots) {
  ClearResultPlots(plots);
  PlotReadResult result;
  try {
    const std::vector<ProblemSection> sections = ReadPlotDataSections(reader);
    result.largestPressurePointCount = FillResultPlots(plots, sections, project);
    result.available = true;
  } catch (const EInOutError& e) {
    result.error = e.what();
  }
  return result;
}

// The reader's constructor can raise EInOutError for a missing file; that path clears the plots
// too, so the caller sees empty plots whichever step failed.
PlotReadResult ReadPlotDataFile(const std::string& fileName, const PlotProjectInfo& project, TResultPlots& plots) {
  try {
    TWordReader reader(fileName);
    return ReadPlotData(reader, project, plots);
  } catch (const EInOutError& e) {
    ClearResultPlots(plots);
    PlotReadResult result;
    result.error = e.what();
    return result;
  }
}

}  // namespace dorvik
