#pragma once
// Helpers of the end-to-end checks of generated earth pressure and p-y
// curves: run a project with `dorvik run`, read back the earth-pressure and
// curve parts of the plot data file and the coefficient table of the
// report, and scan every output file for values that are not numbers.
#include <filesystem>
#include <string>
#include <vector>

#include "DorvikProcess.h"
#include "gui/run/RunOutcome.h"

namespace e2e {

// A 6 m sheet-pile wall (30 increments of 0.2 m, SI unless `units` says
// otherwise) in sand, with generated pressure and curves; the fields are
// what the checks change.
struct TinyProject {
  int units = 2;
  int earthPressureCode = 2;
  std::string freeHeight = "2";
  std::string waterBackfill = "10", waterExcavation = "10";
  std::string backfillSlope = "0";
  std::string activeWidth = "1", pyWidth = "1";
  std::string pressureFactor = "1";
  std::string surcharges = "0";  // R11c: the count line and the rows
  std::string tiebacks;          // R8 rows, each ending with CR LF
  int modificationCount = 0;
  std::string modifications;  // R9 rows, each ending with CR LF
  std::string userPressure;   // R10 with earth-pressure code 1: count and rows, each ending with CR LF
  int tiebackCount = 0;
  std::string layers = "1\r\n4 7 \r\n18 0.0  30 0.0  24000 0 \r\n18 0.0  30 0.0  24000 0 ";

  std::string text() const;
};

// What one run of a project left behind.
struct GeneratedRun {
  CommandResult command;
  std::string report, plot, notes;
};

// Copies `projectText` (or the file of the source tree `sourcePath`) into
// `folder` as `name` and runs it.
GeneratedRun runProjectText(const std::string& projectText, const TestFolder& folder,
                            const std::string& name = "project.dv5d");
GeneratedRun runSourceProject(const std::string& sourcePath, const TestFolder& folder);

// A plotted earth-pressure point: depth, net load per unit length of wall,
// soil part and surcharge part.
struct PlottedPressure {
  double depth, net, soil, surcharge;
};

// One p-y curve set of the plot data file: depth (generated sets) or
// station (external sets), and its points.
struct PlottedCurve {
  double where = 0;
  std::vector<double> y, p;
};

// The earth-pressure and curve parts of the first block section of a plot
// data file. Throws std::runtime_error when the text does not have them.
struct PlotSection {
  std::vector<PlottedPressure> pressure;
  int curveUnitSystem = 0;
  int curveSetCount = 0;  // as announced by the curve part's first record
  std::vector<PlottedCurve> curves;
};
PlotSection readFirstPlotSection(const std::string& plotText);

// Rows of the report's "ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT"
// section: layer number, active, passive and optional coefficient as printed.
struct CoefficientRow {
  int layer;
  std::string active, passive, optional;
};
std::vector<CoefficientRow> readCoefficientTable(const std::string& report);

// The value printed after "= " on the report line holding `label`.
std::string reportValueAfter(const std::string& report, const std::string& label);

// The first "nan", "inf" or "infinity" (any case, as a word of its own) in
// `text`, or an empty string.
std::string firstNonNumber(const std::string& text);

// The report lines that begin (after blanks) with "ERROR".
std::vector<std::string> errorLines(const std::string& report);

// Half a unit in the last printed digit of a number in exponent form
// written with `digits` digits after the point.
double halfPrintedDigit(const std::string& printed, int digits);

// Tolerance for a value written in E10.3 from a double and read back: half a
// unit of its third significant digit.
double e103Tolerance(double value);

// Depths below the excavation level of the five curves of a curve layer
// from `top` to `bottom`, the first and last `offset` inside it.
std::vector<double> curveDepths(double top, double bottom, double offset);

// The plotted curve set whose header depth (two decimals) is `depth`;
// throws std::runtime_error when there is none.
const PlottedCurve& curveAt(const PlotSection& plot, double depth);

// Checks point `point` (1..17) of one side of a generated curve, as
// computed by the criterion (deflection `y`, resistance `sideP` with the
// active shift applied), against the assembled two-sided curve: the
// excavation side's points 2..17 sit at indices 17..32 with the resistance
// negated, the backfill side's points 17..1 at indices 0..16 with the
// deflection negated. Values went through E10.3.
void expectPoint(const PlottedCurve& curve, bool excavationSide, int point, double y, double sideP,
                 const std::string& where);

}  // namespace e2e
