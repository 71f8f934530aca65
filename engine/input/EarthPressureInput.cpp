/*
 * Builds the earth-pressure table of a block and turns it into station loads. readEarthPressure
 * selects by earthPressureMode. Mode 1 reads user rows from R10. Modes 2 and above read the soil
 * block R11 and parse the earth-pressure step's text with readBackEarthPressure. The soil block is
 * also read when pyCurveMode is 2, since the curve step uses it. s.pressure holds net loads
 * already multiplied by the increment length, and s.plottedPoints indexes the rows echoed and
 * plotted. writePlottedPoints then writes the plot part, and applyEarthPressureLoads adds
 * interpolated loads to s.wall.Q.
 */
#include <cmath>
#include <fstream>

#include "engine/input/BlockInput.h"
#include "engine/input/GenerationHooks.h"
#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"
#include "engine/run/ErrorStop.h"
#include "engine/solver/StationData.h"

namespace dorvik {

namespace {

bool finitePressure(const PressurePoint& point) {
  return std::isfinite(point.netLoad) && std::isfinite(point.soilPart) && std::isfinite(point.surchargePart);
}

// Depth is not tested: readReal already refuses non-finite words, while the other parts may
// overflow once multiplied.
void requireFinite(const PressurePoint& point, const std::string& item) {
  if (!finitePressure(point)) throw ErrorStop("ERROR STOP -- " + item + ": THE PRESSURE IS TOO LARGE");
}

// The single-precision value of 1E-7 that stands for a soil part of zero.
constexpr double kZeroSoilPart = 1.0000000116860974E-07;

// Report line of one point: its depth and a net value, each in a 10-wide exponent field.
std::string pressureEcho(const PressurePoint& point, double netPerLength) {
  std::string line;
  appendBlanks(line, 6);
  appendFieldE(line, point.depth, 10, 3);
  appendBlanks(line, 10);
  appendFieldE(line, netPerLength, 10, 3);
  return line;
}

void readUserPressure(RunState& s) {
  writeBanner(s.report, "*        SPECIFIED ACTIVE EARTH PRESSURE         *", true);
  writePressureHeading(s);
  FreeFormatReader& in = *s.input;
  in.beginRead("R10 PRESSURE COUNT");
  const int count = in.readInt();
  if (count < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) +
                    ", R10 PRESSURE COUNT IS NEGATIVE");
  if (count > kMaxPressurePoints) throw storageExceeded();
  for (int i = 1; i <= count; ++i) {
    in.beginRead("R10 PRESSURE ROW " + std::to_string(i));
    PressurePoint point;
    point.depth = in.readReal();
    // A user row gives the net pressure directly. It is both the soil part and the net load, with
    // no surcharge part until the soil block's surcharges are added in readEarthPressure.
    const double load = in.readReal();
    point.soilPart = load;
    point.netLoad = load;
    // The echo shows the value as entered, before the increment scaling.
    writeLine(s.report, pressureEcho(point, load));
    // Stored net loads are per increment: with incrementLength 0.5, a row of 200 is stored as 100.
    point.netLoad *= s.incrementLength;
    requireFinite(point, "R10 PRESSURE ROW " + std::to_string(i));
    // The load between rows is interpolated from the row above to the row
    // below, and the last row ends the diagram: rows out of depth order
    // would cut it short without a word.
    if (!s.pressure.empty() && point.depth < s.pressure.back().depth)
      throw ErrorStop("ERROR STOP -- R10 PRESSURE ROW " + std::to_string(i) +
                      ": THE DEPTH IS LESS THAN THE PREVIOUS ROW'S (THE ROWS GO DOWN THE WALL)");
    s.pressure.push_back(point);
    // Every user row is plotted, indexed by its position in s.pressure.
    s.plottedPoints.push_back(i - 1);
  }
}

void readSoilBlock(RunState& s) {
  FreeFormatReader& in = *s.input;
  // The first line of the soil block is remembered; with soilLastLine it forms the range that
  // generatedFrom names in messages.
  s.soilFirstLine = in.lineNumber() + 1;
  SoilBlock& soil = s.soil;
  in.beginRead("R11a SOIL DATA");
  soil.freeHeight = in.readReal();
  soil.activeWidth = in.readReal();
  soil.pyWidth = in.readReal();
  soil.waterDepthBackfill = in.readReal();
  soil.waterDepthExcavation = in.readReal();
  soil.activePressureFactor = in.readReal();
  soil.pressureOption = in.readInt();
  soil.backfillSlope = in.readReal();
  in.beginRead("R11b SURCHARGE DATA");
  soil.topSurcharge = in.readReal();
  soil.legacyDistance = in.readReal();
  soil.legacyPointLoad = in.readReal();
  soil.legacyLineLoad = in.readReal();
  soil.legacyStripLoad = in.readReal();
  soil.legacyStripWidth = in.readReal();
  in.beginRead("R11c SURCHARGE COUNT");
  const int surcharges = in.readInt();
  if (surcharges < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) +
                    ", R11c SURCHARGE COUNT IS NEGATIVE");
  for (int i = 1; i <= surcharges; ++i) {
    in.beginRead("R11c SURCHARGE ROW " + std::to_string(i));
    Surcharge row;
    row.type = in.readInt();
    row.magnitude = in.readReal();
    row.distance = in.readReal();
    row.width = in.readReal();
    // In unit system 2 the surcharge distance and width are divided by 1000, so an entered 2500
    // becomes 2.5.
    if (s.unitSystem == 2) {
      row.distance /= 1000;
      row.width /= 1000;
    }
    soil.surcharges.push_back(row);
  }
  in.beginRead("R11d LAYER COUNT");
  const int layers = in.readInt();
  if (layers < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) +
                    ", R11d LAYER COUNT IS NEGATIVE");
  for (int i = 1; i <= layers; ++i) {
    const std::string item = "R11d LAYER " + std::to_string(i);
    SoilLayer layer;
    in.beginRead(item);
    layer.type = in.readInt();
    layer.bottomDepth = in.readReal();
    in.beginRead(item + " VALUES AT THE TOP");
    for (double& v : layer.top) v = in.readReal();
    in.beginRead(item + " VALUES AT THE BOTTOM");
    for (double& v : layer.bottom) v = in.readReal();
    soil.layers.push_back(layer);
  }
  // pressureWidth starts as the active width; readBackEarthPressure switches it to pyWidth below
  // the free height.
  s.pressureWidth = soil.activeWidth;
  s.soilLastLine = in.lineNumber();
}

// Writes the count of plotted points, then for each one its depth, its net load divided back by
// the increment length, its soil part and its surcharge part.
void writePlottedPoints(RunState& s) {
  writeLine(s.plot, freeInt(static_cast<long long>(s.plottedPoints.size())));
  for (int index : s.plottedPoints) {
    PressurePoint& point = s.pressure[static_cast<std::size_t>(index)];
    // A soil part of exactly zero is replaced by kZeroSoilPart in s.pressure itself, not only in
    // the plot line.
    if (point.soilPart == 0) point.soilPart = kZeroSoilPart;
    std::string line;
    for (double value : {point.depth, point.netLoad / s.incrementLength, point.soilPart, point.surchargePart}) {
      appendBlanks(line, 2);
      appendFieldE(line, value, 10, 3);
    }
    writeLine(s.plot, line);
  }
}

}  // namespace

// Message label for a generated file: the named part followed by the input line range of the soil
// block.
std::string generatedFrom(const RunState& s, const std::string& what) {
  return what + " GENERATED FROM INPUT DATA LINES " + std::to_string(s.soilFirstLine) + " TO " +
         std::to_string(s.soilLastLine);
}

namespace {

// The step's file holds a point count, then per point a depth, net, soil and surcharge value; each
// value is multiplied by the width in force at that depth.
void readBackEarthPressure(RunState& s, FreeFormatReader& in, const std::string& label) {
  in.readFixedColumnFields();
  in.beginRead("POINT COUNT");
  const int count = in.readInt();
  if (count < 0) throw ErrorStop("ERROR STOP -- " + label + ": POINT COUNT IS NEGATIVE");
  if (count > kMaxPressurePoints) throw storageExceeded();
  s.pressure.clear();
  s.plottedPoints.clear();
  // Points down to the free height use the active width. The first deeper point and every later
  // one use pyWidth, since the switch happens once and never back.
  bool belowExcavation = false;
  for (int i = 1; i <= count; ++i) {
    in.beginRead(std::string(), "POINT ", i);
    PressurePoint point;
    point.depth = in.readReal();
    point.netLoad = in.readReal();
    point.soilPart = in.readReal();
    point.surchargePart = in.readReal();
    if (!belowExcavation && point.depth > s.freeHeight) {
      belowExcavation = true;
      s.pressureWidth = s.soil.pyWidth;
    }
    // With a width of 2, a net value of 50 is stored as 100.
    point.netLoad *= s.pressureWidth;
    point.soilPart *= s.pressureWidth;
    point.surchargePart *= s.pressureWidth;
    if (!finitePressure(point)) requireFinite(point, label + ": POINT " + std::to_string(i));
    s.pressure.push_back(point);
  }
  int step = 1;
  // Long tables are thinned for the echo and the plot. Above 50 points every 6th is kept in unit
  // system 1 and every 4th in system 2, and the last point is always added. For example, 100
  // points in system 1 give indices 0, 6, …, 96, then 99.
  if (count > 50) step = s.unitSystem == 1 ? 6 : (s.unitSystem == 2 ? 4 : 1);
  for (int i = 0; i < count; i += step) s.plottedPoints.push_back(i);
  if (count > 0 && s.plottedPoints.back() != count - 1) s.plottedPoints.push_back(count - 1);
  for (int index : s.plottedPoints) {
    const PressurePoint& point = s.pressure[static_cast<std::size_t>(index)];
    writeLine(s.report, pressureEcho(point, point.netLoad));
  }
  // lastNetPressure keeps the deepest net value after the width scaling but before the increment
  // scaling; the curve step receives it.
  s.lastNetPressure = count > 0 ? s.pressure.back().netLoad : 0.0;
  // Only now does each net load become per increment, so the echo above shows the width-scaled
  // values without it.
  for (PressurePoint& point : s.pressure) {
    point.netLoad *= s.incrementLength;
    requireFinite(point, label);
  }
}

}  // namespace

// Both overloads open a reader labelled with the soil block's line range and share the parser
// above.
void readBackEarthPressure(RunState& s, std::istream& file) {
  const std::string label = generatedFrom(s, "EARTH PRESSURE");
  FreeFormatReader in(file, label);
  readBackEarthPressure(s, in, label);
}

void readBackEarthPressure(RunState& s, std::string_view fileText) {
  const std::string label = generatedFrom(s, "EARTH PRESSURE");
  FreeFormatReader in(fileText, label);
  readBackEarthPressure(s, in, label);
}

void applyEarthPressureLoads(RunState& s) {
  // An empty table adds nothing to Q.
  if (s.pressure.empty()) return;
  const double h = s.incrementLength;
  // Loads reach the deepest point in mode 1 and the free height in the other modes; station m - 1
  // is the last one loaded.
  const double limit = s.earthPressureMode == 1 ? s.pressure.back().depth : s.freeHeight;
  const int m = stationOfDepth(limit / h, "EARTH PRESSURE DEPTH LIMIT") + 1;
  // A depth limit whose station lies past incrementCount + 3 stops the run.
  if (m - 1 > s.incrementCount + 3)
    throw ErrorStop("ERROR STOP -- EARTH PRESSURE REACHES STATION " + std::to_string(m - 1) +
                    ", BELOW THE FICTITIOUS STATIONS OF THE TIP (" + std::to_string(s.incrementCount + 3) + ")");
  double load = 0;
  const std::size_t points = s.pressure.size();
  for (int j = 1; j <= m - 1; ++j) {
    const double d = j * h;
    // For station j at depth j·h, k is the first point at or below it, and the load is
    // interpolated linearly from the point above. Example: h 2, points at depths 0 and 10 with net
    // loads 0 and 20. Station 2 at depth 4 gets 0 + 20·4/10 = 8.
    std::size_t k = 0;
    while (k < points && s.pressure[k].depth < d) ++k;
    // When every point lies above d, load keeps the value it had at the previous station.
    if (k < points) {
      const PressurePoint& deeper = s.pressure[k];
      if (k == 0) {
        // Above the first point there is no distributed load.
        load = deeper.depth == d ? deeper.netLoad : 0.0;
      } else {
        const PressurePoint& upper = s.pressure[k - 1];
        const double span = deeper.depth - upper.depth;
        // Two points at one depth (span 0) give the deeper point's load and avoid a division by
        // zero.
        load = span == 0 ? deeper.netLoad : upper.netLoad + (deeper.netLoad - upper.netLoad) * (d - upper.depth) / span;
      }
    }
    // Q is added to, not set, so loads already on Q remain.
    s.wall.Q[j] += load;
    if (!std::isfinite(s.wall.Q[j]))
      throw ErrorStop("ERROR STOP -- EARTH PRESSURE: THE LOAD AT STATION " + std::to_string(j) + " IS TOO LARGE");
  }
}

void readEarthPressure(RunState& s) {
  // The table, plot list and last pressure start empty, so nothing from an earlier read is kept.
  s.pressure.clear();
  s.plottedPoints.clear();
  s.lastNetPressure = 0;
  // Mode 0 plots an empty pressure part. With pyCurveMode 2 the soil block is still read for the
  // curve step, but no table is built.
  if (s.earthPressureMode == 0) {
    writeLine(s.plot, freeInt(0));
    if (s.pyCurveMode != 2) return;
  }
  if (s.earthPressureMode == 1) readUserPressure(s);
  if (s.earthPressureMode >= 2 || s.pyCurveMode == 2) readSoilBlock(s);
  if (s.earthPressureMode >= 2) {
    // The step wrote "ZELTAR.001" and hands back its text, which is read here.
    const std::string fileText = generateEarthPressure(s);
    // The heading goes out after the step runs and before the read-back echoes its points.
    writePressureHeading(s);
    readBackEarthPressure(s, fileText);
  }
  // User rows get the soil block's surcharges only when that block was read (pyCurveMode 2). The
  // surcharge part is scaled by pressureWidth, and the net load is rebuilt per increment from both
  // parts.
  if (s.earthPressureMode == 1 && !s.soil.surcharges.empty()) {
    for (PressurePoint& point : s.pressure) {
      point.surchargePart = surchargePressureAt(s, point.depth) * s.pressureWidth;
      point.netLoad = (point.soilPart + point.surchargePart) * s.incrementLength;
      requireFinite(point, "SURCHARGE PRESSURE");
    }
  }
  if (s.earthPressureMode != 0) {
    writePlottedPoints(s);
    applyEarthPressureLoads(s);
  }
}

}  // namespace dorvik
