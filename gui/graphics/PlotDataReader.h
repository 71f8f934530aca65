#pragma once
// Reading the engine's plot data file (".dv5p") into the result plots after
// a run, or when a project whose plot data file exists is opened.
//
// The file holds one section per problem (one for an ordinary project, two
// with a long-term analysis, one per construction stage): the earth-pressure
// points, the p-y curve sets, and one result row per station. The whole file
// is read first; only a complete file changes the curves, so a file cut short
// leaves the result plots empty and reports no plots available.
//
//   PlotProjectInfo project = ...;   // from the current project
//   TResultPlots plots;
//   PlotReadResult result = ReadPlotDataFile("wall.dv5p", project, plots);
//   if (!result.available) show kPlotReadFailureMessage;
#include <string>
#include <vector>

#include "gui/graphics/GraphPlot.h"
#include "gui/graphics/PlotDefinitions.h"
#include "gui/tables/WordRead.h"

namespace dorvik {

// What the reading takes from the current project.
struct PlotSoilLayer {
  int soilType = 0;        // 1 to 7
  double bottomDepth = 0;  // as the short-term soil-layer table holds it
};

struct PlotProjectInfo {
  int units = 1;  // the project's unit system
  int incrementCount = 0;
  double incrementLength = 0;
  double freeHeight = 0;
  int longTermMarker = 0;             // 9: the second problem is the long-term analysis
  bool externalCurves = false;        // p-y sets are numbered by station, not by depth
  std::vector<PlotSoilLayer> layers;  // the short-term soil-layer table, in order
  // A staged project: the free height of each stage, in the base units of
  // `units`; one excavation line per stage is drawn when there is one height
  // for each problem block.
  std::vector<double> stageFreeHeights;
};

// The content of one problem section, as written by the engine.
struct PlotPressurePoint {
  double depth = 0;
  double netLoad = 0;
  double soilPart = 0;
  double surchargePart = 0;
};

struct PlotCurveSet {
  double number = 0;                // the set's depth or station
  std::vector<TFloatPoint> points;  // (y, p)
};

struct PlotResultRow {
  double depth = 0;
  double deflection = 0;
  double moment = 0;
  double shear = 0;
  double reaction = 0;
};

struct ProblemSection {
  std::vector<PlotPressurePoint> pressure;
  int unitSystem = 1;
  std::vector<PlotCurveSet> curveSets;
  int problemCount = 1;  // the case code of the results part
  std::vector<PlotResultRow> rows;
};

// Reads the first section, takes the problem count from its results part and
// reads that many sections in all. Raises EInOutError (the word reader's
// messages) when the file is cut short or holds a wrong item.
std::vector<ProblemSection> ReadPlotDataSections(TWordReader& reader);

// The curves of every plot emptied (no points, no soil strip entries, no
// level line) and the interaction plot reduced to one curve.
void ClearResultPlots(TResultPlots& plots);

// Fills the result plots from complete sections: earth pressure (distribution
// and combined), p-y curves of the last problem, deflection, moment, shear and
// net reaction per problem (without the fictitious station below the tip),
// the three-panel plot and its soil strip, curve names ("Stage 2",
// "Short-Term", "Long-Term"; p-y sets by depth, "2.50 m"), the excavation
// level of the depth plots (not for construction stages, which dig to
// different levels), conversions to feet and kips, axis captions and
// units. Returns the largest number of pressure points.
int FillResultPlots(TResultPlots& plots, const std::vector<ProblemSection>& sections, const PlotProjectInfo& project);

struct PlotReadResult {
  bool available = false;             // plots available
  std::string error;                  // the reader's message when not available
  int largestPressurePointCount = 0;  // for the project, when available
};

// Shown when reading fails with error reporting on.
inline constexpr const char* kPlotReadFailureMessage = "An error occured in running the main program.";

// Clears the plots, reads the file and fills them; never throws for bad or
// missing files.
PlotReadResult ReadPlotDataFile(const std::string& fileName, const PlotProjectInfo& project, TResultPlots& plots);
PlotReadResult ReadPlotData(TWordReader& reader, const PlotProjectInfo& project, TResultPlots& plots);

// The legend name of a p-y set: its depth with two decimals and the unit
// ("2.50 m", "8.25 ft"); `number` is the depth in the wall's length unit,
// or with external sets the station.
std::string CurveSetName(double number, const PlotProjectInfo& project);

// The graph titles and legend names given in the plot windows go back to
// their defaults (a new project or another project opened).
void ResetPlotChoices(TResultPlots& plots);

}  // namespace dorvik
