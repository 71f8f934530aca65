/*
 * Reads the p-y curve sets of a problem block and fills s.wall.curveSets with them, in the way
 * pyCurveMode and externalCurveCount select. readCurves picks the path. R12 sets are read from the
 * input by readExternalSet. In modes 0 and 1 they become curve sets directly. In mode 2 they go in
 * s.externalCurves to the curve step, whose file text readBackCurves parses back together with the
 * generated sets. Every path echoes to the report and writes a count line and points to the plot
 * stream. Afterwards readCurves scales each P by the increment length, counts the sets and warns
 * about a continued range left open.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/input/BlockInput.h"
#include "engine/input/GenerationHooks.h"
#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"
#include "engine/run/ErrorStop.h"
#include "engine/solver/StationData.h"

namespace dorvik {

namespace {

// Column heading of a set's echo line; both modes write it before each set line.
void writeSetHeading(std::ostream& out) {
  writeLine(out);
  writeLine(out, "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER'      POINTS     ");
  writeLine(out);
}

void writeCurveHeading(RunState& s) {
  std::ostream& out = s.report;
  writeLine(out);
  writeLine(out);
  writeLine(out, blanks(18) + "    Y    " + blanks(12) + "   P    ");
  writeLine(out, blanks(18) + blanks(2) + s.labels.lengthLabel3 + blanks(16) + s.labels.forceLabel4 +
                     s.labels.slashLabel + s.labels.lengthLabel2);
  writeLine(out, blanks(18) + "---------" + blanks(12) + "--------");
}

// One plot line of a point: Y, then P, in free format with one blank between.
std::string freePoint(double y, double p) {
  std::string line;
  appendFreeReal(line, y);
  line += ' ';
  appendFreeReal(line, p);
  return line;
}

// Reads an R12 set: its line and its points with the multipliers applied,
// echoing them; `setEcho` writes the set's echo line once the line is read.
template <class EchoSetLine>
ExternalCurve readExternalSet(RunState& s, int index, EchoSetLine setEcho) {
  FreeFormatReader& in = *s.input;
  const std::string item = "R12 CURVE SET " + std::to_string(index);
  in.beginRead(item);
  ExternalCurve set;
  set.station = in.readInt();
  set.pointCount = in.readInt();
  set.pMultiplier = in.readReal();
  set.yMultiplier = in.readReal();
  // Both checks run before any point is read. A count over kMaxCurvePoints stops with the storage
  // message, and a negative count stops with the line number, so the loop below never runs on a
  // bad count.
  if (set.pointCount > kMaxCurvePoints) throw storageExceeded();
  if (set.pointCount < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) + ", " + item +
                    ": THE POINT COUNT IS NEGATIVE");
  if (set.station < -3)
    throw ErrorStop("ERROR STOP -- " + item + ": STATION " + std::to_string(set.station) + " LIES OUTSIDE THE WALL");
  // The echo callback runs after validation and before the points. The set line therefore comes
  // before its point table in the report, and in modes 0 and 1 the station line comes before the
  // points in the plot.
  setEcho(set);
  writeCurveHeading(s);
  for (int l = 1; l <= set.pointCount; ++l) {
    in.beginRead(item, " POINT ", l);
    // Each raw value is scaled as it is read: with yMultiplier 0.5, an entered Y of 2.0 is stored
    // and echoed as 1.0. Only the scaled points are kept.
    const double y = in.readReal() * set.yMultiplier;
    const double p = in.readReal() * set.pMultiplier;
    // Finite input times a finite multiplier can still overflow to infinity; that case stops here.
    if (!std::isfinite(y) || !std::isfinite(p))
      throw ErrorStop("ERROR STOP -- " + item + " POINT " + std::to_string(l) + ": THE MULTIPLIED VALUE IS TOO LARGE");
    set.y.push_back(y);
    set.p.push_back(p);
    writeLine(s.report, blanks(17) + fieldE(y, 10, 3) + blanks(10) + fieldE(p, 10, 3));
  }
  return set;
}

// Copies the read points into a curve set; continuation is the flag the caller derived from the
// station depth.
CurveSet curveOf(const ExternalCurve& external, int continuation) {
  CurveSet set;
  set.station = external.station;
  set.pointCount = external.pointCount;
  set.continuation = continuation;
  for (int l = 0; l < external.pointCount; ++l) {
    set.curveY[static_cast<std::size_t>(l)] = external.y[static_cast<std::size_t>(l)];
    set.curveP[static_cast<std::size_t>(l)] = external.p[static_cast<std::size_t>(l)];
  }
  return set;
}

// Mode 2 with external sets: the banner, the R12 sets with their echo, the
// sets handed to the curve step.
void readExternalSetsForGeneration(RunState& s) {
  writeBanner(s.report, "*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", true);
  if (s.externalCurveCount > kMaxCurveSets) throw storageExceeded();
  for (int i = 1; i <= s.externalCurveCount; ++i) {
    s.externalCurves.push_back(readExternalSet(s, i, [&](const ExternalCurve& set) {
      writeSetHeading(s.report);
      writeLine(s.report);
      // In mode 2 the echo shows the station with a zero flag and nothing goes to the plot; the
      // plot lines of these sets come later from readBackCurves.
      writeLine(s.report, blanks(9) + fieldI(set.station, 4) + fieldI(0, 3) + blanks(5) +
                              fieldE(set.pMultiplier, 14, 3) + fieldE(set.yMultiplier, 14, 3) + blanks(10) +
                              fieldI(set.pointCount, 3));
    }));
  }
}

// Modes 0 and 1 with external sets.
void readExternalSetsOnly(RunState& s) {
  writeBanner(s.report, "*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", true);
  if (s.externalCurveCount > kMaxCurveSets) throw storageExceeded();
  // The unit system and set count open the curve part of the plot data, as readBackCurves does for
  // generated sets.
  writeLine(s.plot, freeInt(s.unitSystem) + " " + freeInt(s.externalCurveCount));
  int previousFlag = 0;
  for (int i = 1; i <= s.externalCurveCount; ++i) {
    int flag = 0;
    const ExternalCurve set = readExternalSet(s, i, [&](const ExternalCurve& read) {
      writeLine(s.plot, freeInt(read.station) + " " + freeInt(read.pointCount));
      // A set whose depth (station × incrementLength) reaches the free height is flagged: with
      // incrementLength 0.5 and freeHeight 10, station 24 gives 12 ≥ 10 and flag 1, while station
      // 19 gives 9.5 and flag 0.
      flag = read.station * s.incrementLength >= s.freeHeight ? 1 : 0;
      // kind combines the previous flag and this one. It is 1 when both are 0, and the station
      // fills FROM and TO. It is 2 when only this one is 1, and the station fills FROM only. After
      // any flagged set, the station fills the TO column only.
      const int kind = 2 * previousFlag + flag + 1;
      writeSetHeading(s.report);
      writeLine(s.report);
      const std::string multipliers = blanks(5) + fieldE(read.pMultiplier, 14, 3) + fieldE(read.yMultiplier, 14, 3);
      if (kind == 1)
        writeLine(s.report, blanks(5) + fieldI(read.station, 4) + fieldI(read.station, 4) + fieldI(flag, 3) +
                                multipliers + blanks(8) + fieldI(read.pointCount, 4));
      else if (kind == 2)
        writeLine(s.report, blanks(5) + fieldI(read.station, 4) + blanks(4) + fieldI(flag, 3) + multipliers +
                                blanks(10) + fieldI(read.pointCount, 3));
      else
        writeLine(s.report, blanks(9) + fieldI(read.station, 4) + fieldI(flag, 3) + multipliers + blanks(10) +
                                fieldI(read.pointCount, 3));
    });
    // The plotted points are the multiplied ones, matching the report echo.
    for (int l = 0; l < set.pointCount; ++l)
      writeLine(s.plot, freePoint(set.y[static_cast<std::size_t>(l)], set.p[static_cast<std::size_t>(l)]));
    // The flag is stored as the set's continuation, which warnUnappliedSet reads; previousFlag
    // carries it into the next set's echo kind.
    s.wall.curveSets.push_back(curveOf(set, flag));
    previousFlag = flag;
  }
}

// The step wrote "SOILDATA" and hands back its text, which is read here.
void runCurveStepAndReadBack(RunState& s) { readBackCurves(s, generateCurves(s)); }

// Writes a warning for a continued set that no later set closes.
void warnUnappliedSet(RunState& s) {
  // start is the set that opened the current range. A set with continuation 1 after a closed range
  // opens one, later sets at the same station are passed over, and the first set at another
  // station closes it. Example: station 5 (flag 1) then station 9 (flag 0) closes the range. A
  // lone flagged set at 5, or one followed only by more sets at 5, leaves it open, and the warning
  // names set 1 at station 5.
  const auto& sets = s.wall.curveSets;
  int previousFlag = 0;
  std::size_t start = 0;
  bool open = false;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    if (previousFlag == 0) {
      start = k;
      if (sets[k].continuation == 1) {
        previousFlag = 1;
        open = true;
        continue;
      }
    }
    if (sets[k].station == sets[start].station && k != start) continue;
    open = false;
    if (sets[k].continuation == 1) start = k;
    previousFlag = sets[k].continuation;
  }
  if (open)
    writeLine(s.report, "\n     WARNING -- P-Y CURVE SET " + std::to_string(start + 1) + " AT STATION " +
                            std::to_string(sets[start].station) +
                            " IS NOT APPLIED: NO LATER SET CLOSES ITS CONTINUED RANGE");
}

}  // namespace

namespace {

// Label used in messages about the curve file. Its last line is the later of soilLastLine and the
// reader's current line, so it also covers R12 sets read after the soil block.
std::string curveFileLabel(const RunState& s) {
  return "P-Y CURVES GENERATED FROM INPUT DATA LINES " + std::to_string(s.soilFirstLine) + " TO " +
         std::to_string(std::max<long>(s.soilLastLine, s.input ? s.input->lineNumber() : 0));
}

// The file gives the set count, then the external sets in the order they were passed in, then the
// generated sets. Each point line holds an index, then P, then Y.
void readBackCurves(RunState& s, FreeFormatReader& in, const std::string& label) {
  // The scratch file is read in fixed-column mode, where an exponent may lack its letter and
  // messages carry no line number.
  in.readFixedColumnFields();
  in.beginRead("SET COUNT");
  const int count = in.readInt();
  std::cerr << std::to_string(count) + "\n";
  const bool withExternal = s.externalCurveCount > 0;
  writeLine(s.plot, freeInt(s.unitSystem) + " " + freeInt(count));
  // Too many sets stops as a storage error before the sign and coverage checks.
  if (count > kMaxCurveSetsAccepted || count > kMaxCurveSets) throw storageExceeded();
  if (count < 0) throw ErrorStop("ERROR STOP -- " + label + ": SET COUNT IS NEGATIVE");
  // The external sets come first in the file, so a count below their number cannot hold them.
  if (count < s.externalCurveCount)
    throw ErrorStop("ERROR STOP -- " + label + ": THE SET COUNT " + std::to_string(count) + " DOES NOT COVER THE " +
                    std::to_string(s.externalCurveCount) + " EXTERNAL SETS");
  if (count == 0) {
    writeLine(s.report);
    writeLine(s.report, blanks(20));
  }
  std::string plotLines;  // the plot lines of a generated set
  for (int i = 1; i <= count; ++i) {
    const std::string item = "SET " + std::to_string(i);
    in.beginRead(item);
    // The first externalCurveCount sets keep the external layout: station, point count and points.
    // They are plotted as a station/count line, then Y and P lines.
    if (i <= s.externalCurveCount) {
      CurveSet set;
      set.station = in.readInt();
      set.pointCount = in.readInt();
      if (set.pointCount > kMaxCurvePoints) throw storageExceeded();
      if (set.pointCount < 0) throw ErrorStop("ERROR STOP -- " + label + ": " + item + ": THE POINT COUNT IS NEGATIVE");
      if (set.station < -3)
        throw ErrorStop("ERROR STOP -- " + label + ": " + item + ": STATION " + std::to_string(set.station) +
                        " LIES OUTSIDE THE WALL");
      writeLine(s.plot, freeInt(set.station) + " " + freeInt(set.pointCount));
      for (int l = 0; l < set.pointCount; ++l) {
        in.beginRead(item, " POINT ", l + 1);
        in.readReal();  // point index
        set.curveP[static_cast<std::size_t>(l)] = in.readReal();
        set.curveY[static_cast<std::size_t>(l)] = in.readReal();
        writeLine(s.plot, freePoint(set.curveY[static_cast<std::size_t>(l)], set.curveP[static_cast<std::size_t>(l)]));
      }
      s.wall.curveSets.push_back(set);
      continue;
    }
    // A generated set begins with a depth, not a station, and must carry exactly 34 points.
    const double depth = in.readReal();
    const int points = in.readInt();
    if (points != 34)
      throw ErrorStop("ERROR STOP -- " + label + ": " + item + ": A GENERATED SET HAS 34 POINTS, NOT " +
                      std::to_string(points));
    std::array<double, 34> p{}, y{};
    for (int l = 0; l < 34; ++l) {
      in.beginRead(item, " POINT ", l + 1);
      in.readReal();  // point index
      p[static_cast<std::size_t>(l)] = in.readReal();
      y[static_cast<std::size_t>(l)] = in.readReal();
    }
    CurveSet set;
    // The depth is turned into a station through depth / incrementLength: depth 6 with
    // incrementLength 0.5 passes 12 to stationOfDepth.
    set.station = stationOfDepth(depth / s.incrementLength, label + ": " + item);
    // The 33 plotted points below are taken from the set as assembleGeneratedCurve leaves it, not
    // from the 34 raw points.
    assembleGeneratedCurve(set, p, y);
    // With external sets present, a generated set is plotted by station like them; otherwise it is
    // plotted by its depth with two decimals.
    if (withExternal)
      writeLine(s.plot, freeInt(set.station) + " " + freeInt(33));
    else
      writeLine(s.plot, blanks(1) + fieldF(depth, 10, 2) + blanks(1) + fieldI(33, 5));
    // The 33 point lines are built in one reused string and written at once.
    plotLines.clear();
    for (std::size_t l = 0; l < 33; ++l) {
      appendFreeReal(plotLines, set.curveY[l]);
      plotLines += ' ';
      appendFreeReal(plotLines, set.curveP[l]);
      plotLines += '\n';
    }
    writeText(s.plot, plotLines);
    s.wall.curveSets.push_back(set);
  }
}

}  // namespace

// Both overloads only open a reader on the stream or the text under the same label and share the
// parser above.
void readBackCurves(RunState& s, std::istream& file) {
  const std::string label = curveFileLabel(s);
  FreeFormatReader in(file, label);
  readBackCurves(s, in, label);
}

void readBackCurves(RunState& s, std::string_view fileText) {
  const std::string label = curveFileLabel(s);
  FreeFormatReader in(fileText, label);
  readBackCurves(s, in, label);
}

void readCurves(RunState& s) {
  // Both lists are cleared because every reader appends to them, so a repeated call starts from
  // empty.
  s.externalCurves.clear();
  s.wall.curveSets.clear();
  // Mode 0 without external sets plots an empty curve part (count 0). Mode 1 without external sets
  // reads and writes nothing here.
  if (s.pyCurveMode == 0 && s.externalCurveCount == 0) {
    writeLine(s.plot, freeInt(s.unitSystem) + " " + freeInt(0));
  } else if (s.pyCurveMode == 2 && s.externalCurveCount == 0) {
    runCurveStepAndReadBack(s);
  } else if (s.pyCurveMode == 2) {
    // Mode 2 with R12 sets reads them into s.externalCurves first, so the curve step can pass them
    // through to its file.
    readExternalSetsForGeneration(s);
    runCurveStepAndReadBack(s);
  } else if ((s.pyCurveMode == 0 || s.pyCurveMode == 1) && s.externalCurveCount > 0) {
    readExternalSetsOnly(s);
  }
  // P values from every path are multiplied by the increment length only here, after all sets are
  // read, so each is scaled once. ascendingY is then computed on the scaled set.
  for (CurveSet& set : s.wall.curveSets) {
    for (int l = 0; l < set.pointCount; ++l) set.curveP[static_cast<std::size_t>(l)] *= s.incrementLength;
    set.ascendingY = ascendingFromSecondPoint(set);
  }
  s.curveSetCount = static_cast<int>(s.wall.curveSets.size());
  warnUnappliedSet(s);
}

}  // namespace dorvik
