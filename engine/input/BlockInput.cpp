/*
 * Reads and echoes a block's control values, restraints, stiffness, loads, springs, tiebacks, p-y
 * modifiers and moment-EI sets into RunState and its WallModel, checking each record.
 * readBlockInput fixes the order of these steps. Header counts are checked first, and the unit
 * labels and generation flags are set before the control echo. Control values come before any
 * station is tested against the increment count. Stiffness rows come before the load and support
 * rows, whose echoes show the EI already held at their first station. Row labels built by rowItem
 * name the record both for the reader and in the stop messages.
 */
#include "engine/input/BlockInput.h"

#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"
#include "engine/run/ErrorStop.h"
#include "engine/solver/StationData.h"

namespace dorvik {

namespace {

constexpr int kMaxStageCount = 5;

// Labels a numbered row, for example "R5 STIFFNESS ROW 3".
std::string rowItem(const std::string& record, int row) { return record + " " + std::to_string(row); }

// A count of zero is allowed and skips its records; only a negative count stops the run.
void requireNotNegative(int value, const std::string& field) {
  if (value < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: R2 HEADER: " + field + " IS NEGATIVE (" + std::to_string(value) + ")");
}

void echoControlParameters(RunState& s) {
  std::ostream& out = s.report;
  writeBanner(out, "*        PROGRAM CONTROL PARAMETERS              *", true);
  const std::string x6(6, ' ');
  // The two generation flags echoed below are set by readBlockInput before this call.
  writeLine(out, x6 + "NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = " + fieldI(s.restraintCount, 2));
  writeLine(out, x6 + "NO OF POINTS FOR WALL STIFFNESS AND LOAD DATA      = " + fieldI(s.stiffnessRowCount, 2));
  writeLine(out, x6 + "GENERATE EARTH PRESSURE INTERNALLY                 = " + fieldI(s.earthPressureGenerated, 2));
  writeLine(out, x6 + "GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = " + fieldI(s.curvesGenerated, 2));
  writeLine(out, x6 + "NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = " + fieldI(s.pyModifierCount, 2));
  writeLine(out, x6 + "NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = " + fieldI(s.externalCurveCount, 2));
}

void readControlValues(RunState& s) {
  FreeFormatReader& in = *s.input;
  in.beginRead("R3 CONTROL VALUES");
  // All six control values are read from the one record before any of them is checked.
  s.incrementCount = in.readInt();
  s.incrementLength = in.readReal();
  s.maxDeflection = in.readReal();
  s.closureTolerance = in.readReal();
  s.freeHeight = in.readReal();
  s.tiebackWidth = in.readReal();
  if (s.incrementCount < 1)
    throw ErrorStop("ERROR STOP -- INPUT DATA: R3 CONTROL VALUES: NUMBER OF INCREMENTS " +
                    std::to_string(s.incrementCount) + " IS LESS THAN 1");
  if (s.incrementCount > kMaxIncrementCount) throw storageExceeded();
  // Written as a negated test so that a NaN length is rejected as well.
  if (!(s.incrementLength > 0))
    throw ErrorStop("ERROR STOP -- INPUT DATA: R3 CONTROL VALUES: INCREMENT LENGTH IS NOT POSITIVE");
  // Derived lengths for the later steps. Example: 40 increments of 0.5 give a wall length of 20,
  // two increments of 1.0, a square of 0.25 and a cube of 0.125.
  s.wallLength = s.incrementCount * s.incrementLength;
  s.twoIncrements = 2 * s.incrementLength;
  s.incrementSquared = s.incrementLength * s.incrementLength;
  s.incrementCubed = s.incrementSquared * s.incrementLength;
  s.wall.prepare(s.incrementCount, s.incrementLength);
  s.wall.maxDeflection = s.maxDeflection;
  s.wall.closureTolerance = s.closureTolerance;

  std::ostream& out = s.report;
  const std::string x6(6, ' ');
  const std::string& L = s.labels.lengthLabel3;
  writeLine(out, x6 + "NUMBER OF INCREMENTS                               = " + fieldI(s.incrementCount, 3));
  writeLine(out, x6 + "INCREMENT LENGTH                                   = " + fieldF(s.incrementLength, 9, 3) + L);
  writeLine(out, x6 + "FREE HEIGHT OF WALL                                = " + fieldF(s.freeHeight, 9, 3) + L);
  writeLine(out, x6 + "MAXIMUM ALLOWABLE DEFLECTION                       = " + fieldF(s.maxDeflection, 9, 3) + L);
  writeLine(out, x6 + "DEFLECTION CLOSURE TOLERANCE                       = " + field1PE(s.closureTolerance, 9, 3) + L);
}

void readRestraints(RunState& s) {
  std::ostream& out = s.report;
  // The banner and column heading are written only when restraints exist, and before the storage
  // check.
  if (s.restraintCount > 0) {
    writeBanner(out, "*        SPECIFIED DEFLECTIONS AND SLOPES        *", true);
    writeLine(out, blanks(5) + "     STA      CASE       DEFLECTION        SLOPE");
    writeLine(out);
  }
  if (s.restraintCount > kMaxRestraintRows) throw storageExceeded();
  // With no restraints only blank lines are written, and setRestraintCodes is not called.
  if (s.restraintCount == 0) {
    writeLine(out);
    writeLine(out, blanks(20));
    return;
  }
  FreeFormatReader& in = *s.input;
  WallModel& wall = s.wall;
  for (int i = 1; i <= s.restraintCount; ++i) {
    const std::string item = rowItem("R4 RESTRAINT ROW", i);
    in.beginRead(item);
    RestraintRow row;
    row.caseCode = in.readInt();
    row.station = in.readInt();
    row.deflection = in.readReal();
    row.slope = in.readReal();
    // Stations may repeat but not decrease: each row is compared with the last restraint the wall
    // holds, and the first row with -1.
    const int lowest = wall.restraints.empty() ? -1 : wall.restraints.back().station;
    if (row.station < lowest) throw ErrorStop("ERROR STOP -- STATIONS NOT IN ORDER");
    // Only the upper bound, n + 2, is tested here.
    if (row.station > s.incrementCount + 2)
      throw ErrorStop("ERROR STOP -- " + item + ": STATION " + std::to_string(row.station) +
                      " LIES OUTSIDE THE WALL (STATIONS -1 TO " + std::to_string(s.incrementCount + 2) + ")");
    addRestraint(wall, row, item);
    const std::string start = blanks(10) + fieldI(row.station, 3) + blanks(7) + fieldI(row.caseCode, 2);
    // Case 3 and above echo both values, case 2 only the slope, and any other case only the
    // deflection, with NONE in the empty column.
    if (row.caseCode >= 3)
      writeLine(out,
                start + blanks(3) + blanks(5) + fieldE(row.deflection, 10, 3) + blanks(5) + fieldE(row.slope, 10, 3));
    else if (row.caseCode == 2)
      writeLine(out, start + blanks(11) + "NONE" + blanks(8) + fieldE(row.slope, 10, 3));
    else
      writeLine(out, start + blanks(8) + fieldE(row.deflection, 10, 3) + blanks(9) + "NONE");
  }
  // Runs once, after every restraint row has been added.
  setRestraintCodes(wall);
}

void echoStiffnessHeading(RunState& s) {
  std::ostream& out = s.report;
  const UnitLabels& u = s.labels;
  writeBanner(out, "*        STIFFNESS AND LOAD DATA                 *", false);
  writeLine(out, blanks(6) + "EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,");
  writeLine(out, blanks(6) + "S - STIFFNESS OF TRANSVERSE RESISTANCE,");
  writeLine(out, blanks(6) + "T - TORQUE,              P - AXIAL LOAD,");
  writeLine(out, blanks(6) + "R - STIFFNESS OF TORSIONAL RESISTANCE.");
  writeLine(out);
  writeLine(out, "     FROM TO CONTD     EI         Q        S'        T         R         P");
  writeLine(out);
  writeLine(out, blanks(18) + u.forceLabel4 + u.dashLabel + u.lengthLabel2 + u.powerLabel + u.twoLabel + blanks(4) +
                     u.forceLabel4 + blanks(4) + u.forceLabel4 + u.slashLabel + u.lengthLabel2 + blanks(3) +
                     u.lengthLabel3 + u.dashLabel + u.forceLabel3 + blanks(2) + u.lengthLabel3 + u.dashLabel +
                     u.forceLabel3 + blanks(4) + u.forceLabel4);
}

// A station without an EI entry reads as 0, which checkRigidity rejects at nodes 0 to n.
double rigidityAt(const RunState& s, int station) { return s.wall.EI.contains(station) ? s.wall.EI[station] : 0.0; }

void readStiffness(RunState& s) {
  FreeFormatReader& in = *s.input;
  RangeDistributor table(s.wall, {true, false, false, false, false, false});
  for (int i = 1; i <= s.stiffnessRowCount; ++i) {
    const std::string item = rowItem("R5 STIFFNESS ROW", i);
    in.beginRead(item);
    RangeRow row;
    row.firstStation = in.readInt();
    row.lastStation = in.readInt();
    row.mode = in.readInt();
    row.values[kEI] = in.readReal();
    const int kind = table.add(row, item);
    // The kind returned by add selects which stations the echo shows, and the mode is echoed as
    // mode - 1.
    writeLine(s.report, rowEcho(kind, row.firstStation, row.lastStation, row.mode - 1, row.values));
  }
}

void readConcentratedLoads(RunState& s) {
  FreeFormatReader& in = *s.input;
  in.beginRead("R6 CONCENTRATED LOAD COUNT");
  s.concentratedRowCount = in.readInt();
  if (s.concentratedRowCount < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) +
                    ", R6 CONCENTRATED LOAD COUNT IS NEGATIVE");
  RangeDistributor table(s.wall, {false, true, false, true, false, true});
  for (int i = 1; i <= s.concentratedRowCount; ++i) {
    const std::string item = rowItem("R6 CONCENTRATED LOAD ROW", i);
    in.beginRead(item);
    RangeRow row;
    row.mode = in.readInt();
    row.firstStation = in.readInt();
    row.lastStation = in.readInt();
    const double lateral = in.readReal();
    const double moment = in.readReal();
    const double axial = in.readReal();
    row.values[kQ] = lateral;
    row.values[kT] = moment;
    // The axial load is stored with the opposite sign but echoed as it was read.
    row.values[kP] = -axial;
    const int kind = table.add(row, item);
    // A non-zero moment also becomes a couple at the first station, divided by two increments:
    // moment 10 with increments of 0.5 gives 10.
    if (moment != 0) s.wall.couples.push_back({row.firstStation, moment / s.twoIncrements});
    writeLine(s.report, rowEcho(kind, row.firstStation, row.lastStation, row.mode - 1,
                                {rigidityAt(s, row.firstStation), lateral, 0, moment, 0, axial}));
  }
}

void readSpringsAndTiebacks(RunState& s) {
  FreeFormatReader& in = *s.input;
  in.beginRead("R7 SPRING COUNT");
  s.springRowCount = in.readInt();
  if (s.springRowCount < 0)
    throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) +
                    ", R7 SPRING COUNT IS NEGATIVE");
  // The tieback count comes from the header and is checked before any spring row is read.
  if (s.tiebackCount > kMaxTiebackRows) throw storageExceeded();
  RangeDistributor table(s.wall, {false, true, true, true, true, true});
  // The anchored-wall trapezoid reaches from the uppermost to the lowest
  // support above the excavation level (the earth-pressure step knows that
  // level): the depths of the single-station rows, whatever their order.
  auto noteSupportDepth = [&](int first, int last) {
    // Example: a one-station row at station 6 with increments of 0.5 records depth 3.0; a row
    // spanning stations records nothing.
    if (first == last) s.supportDepths.push_back(first * s.incrementLength);
  };
  for (int i = 1; i <= s.springRowCount; ++i) {
    const std::string item = rowItem("R7 SPRING ROW", i);
    in.beginRead(item);
    RangeRow row;
    row.firstStation = in.readInt();
    row.lastStation = in.readInt();
    row.mode = in.readInt();
    const double lateral = in.readReal();
    const double rotational = in.readReal();
    row.values[kS] = lateral;
    row.values[kR] = rotational;
    const int kind = table.add(row, item);
    noteSupportDepth(row.firstStation, row.lastStation);
    writeLine(s.report, rowEcho(kind, row.firstStation, row.lastStation, row.mode - 1,
                                {rigidityAt(s, row.firstStation), 0, lateral, 0, rotational, 0}));
  }
  for (int i = 1; i <= s.tiebackCount; ++i) {
    const std::string item = rowItem("R8 TIEBACK ROW", i);
    in.beginRead(item);
    TiebackRecord tieback;
    tieback.depth = in.readReal();
    tieback.area = in.readReal();
    tieback.modulus = in.readReal();
    tieback.unbondedLength = in.readReal();
    tieback.angle = in.readReal();
    tieback.spacing = in.readReal();
    tieback.prestress = in.readReal();
    // completeTieback fills in the station, load and stiffness, and the tieback then enters the
    // tables as a one-station row of load Q and stiffness S with mode 1, echoed with flag 0.
    completeTieback(tieback, s.unitSystem, s.incrementLength, s.tiebackWidth, item);
    RangeRow row;
    row.firstStation = row.lastStation = tieback.station;
    row.mode = 1;
    row.values[kQ] = tieback.tiebackLoad;
    row.values[kS] = tieback.tiebackStiffness;
    const int kind = table.add(row, item);
    noteSupportDepth(row.firstStation, row.lastStation);
    s.wall.tiebacks.push_back(tieback);
    writeLine(s.report,
              rowEcho(kind, row.firstStation, row.lastStation, 0,
                      {rigidityAt(s, row.firstStation), tieback.tiebackLoad, tieback.tiebackStiffness, 0, 0, 0}));
  }
  // Springs plus tiebacks.
  s.supportRowCount = s.springRowCount + s.tiebackCount;
}

void readPyModifiers(RunState& s) {
  // A zero count reads nothing.
  if (s.pyModifierCount <= 0) return;
  if (s.pyModifierCount > kMaxPyModifierRows) throw storageExceeded();
  FreeFormatReader& in = *s.input;
  for (int i = 1; i <= s.pyModifierCount; ++i) {
    in.beginRead(rowItem("R9 P-Y MODIFIER ROW", i));
    PyModifier row;
    row.depth = in.readReal();
    row.pMultiplier = in.readReal();
    row.yMultiplier = in.readReal();
    s.pyModifiers.push_back(row);
  }
}

void checkBeyondTip(RunState& s) {
  const WallModel& w = s.wall;
  // Stations n + 1 and n + 2 lie past the tip. The run stops when EI, Q, S, T, R and P at n + 1
  // plus EI, T, R and P at n + 2 sum to a non-zero value.
  const int a = s.incrementCount + 1;
  const int b = s.incrementCount + 2;
  const double sum = w.EI[a] + w.Q[a] + w.S[a] + w.T[a] + w.R[a] + w.P[a] + w.EI[b] + w.T[b] + w.R[b] + w.P[b];
  if (sum != 0) throw ErrorStop("ERROR -- NON-ZERO TABLE 4 DATA BEYOND END");
}

// The equations begin at station -1 and end at station n + 1: a load,
// spring or tieback beyond them would act on nothing while its row is
// echoed (and a tieback's force reported) as if it held the wall.
void checkSupportsOnTheWall(const RunState& s) {
  const WallModel& w = s.wall;
  const int last = s.incrementCount + 1;
  // Tests stations -3 and -2 above the top and n + 2 and n + 3 below the tip, and only the Q, S, T
  // and R columns.
  for (const int station : {-3, -2, last + 1, last + 2}) {
    if (w.Q[station] == 0 && w.S[station] == 0 && w.T[station] == 0 && w.R[station] == 0) continue;
    throw ErrorStop("ERROR STOP -- A LOAD, SPRING OR TIEBACK LIES AT STATION " + std::to_string(station) +
                    ", OUTSIDE THE WALL (STATIONS -1 TO " + std::to_string(s.incrementCount) + ")");
  }
}

// A wall without bending stiffness at a node has no solution (zero) or a
// plausible but wrong one (negative): both stop the block, naming the node.
void checkRigidity(const RunState& s) {
  // The negated test also rejects a NaN rigidity.
  for (int j = 0; j <= s.incrementCount; ++j)
    if (!(rigidityAt(s, j) > 0))
      throw ErrorStop("ERROR STOP -- R5 STIFFNESS: THE FLEXURAL RIGIDITY EI AT NODE " + std::to_string(j) +
                      " IS NOT GREATER THAN ZERO");
}

void readMomentEiSets(RunState& s) {
  if (s.momentEiSetCount <= 0) return;
  if (s.momentEiSetCount > kMaxMomentEiSets) throw storageExceeded();
  FreeFormatReader& in = *s.input;
  for (int i = 1; i <= s.momentEiSetCount; ++i) {
    const std::string item = rowItem("R13 MOMENT-EI SET", i);
    in.beginRead(item);
    MomentEiSet set;
    set.firstStation = in.readInt();
    set.lastStation = in.readInt();
    const int count = in.readInt();
    // The storage limit is checked before the two-point minimum.
    if (count > kMaxMomentEiPoints) throw storageExceeded();
    if (count < 2)
      throw ErrorStop("ERROR STOP -- INPUT DATA: LINE " + std::to_string(in.lineNumber()) + ", " + item +
                      ": A SET NEEDS AT LEAST 2 POINTS");
    // Stations are range-checked only when the first does not exceed the last; `far` names the
    // first station when it is below -2, else the last.
    if (set.firstStation <= set.lastStation) {
      const int far = set.firstStation < -2 ? set.firstStation : set.lastStation;
      if (set.firstStation < -2 || set.lastStation > s.incrementCount + 2)
        throw ErrorStop("ERROR STOP -- " + item + ": STATION " + std::to_string(far) +
                        " LIES OUTSIDE THE WALL (STATIONS -2 TO " + std::to_string(s.incrementCount + 2) + ")");
    }
    for (int l = 1; l <= count; ++l) {
      // Each point is read from its own record, as a moment and then a rigidity.
      in.beginRead(item + " POINT " + std::to_string(l));
      set.moment.push_back(in.readReal());
      set.rigidity.push_back(in.readReal());
    }
    s.wall.momentEiSets.push_back(std::move(set));
  }
}

}  // namespace

std::string rowEcho(int kind, int firstStation, int lastStation, int flag, const std::array<double, 6>& values) {
  std::string line;
  // Kind 1 echoes both stations, kind 2 only the first, and any other kind only the last, each in
  // the same columns so the values line up.
  if (kind == 1)
    line = blanks(5) + fieldI(firstStation, 4) + fieldI(lastStation, 4) + fieldI(flag, 3);
  else if (kind == 2)
    line = blanks(5) + fieldI(firstStation, 4) + blanks(4) + fieldI(flag, 3);
  else
    line = blanks(9) + fieldI(lastStation, 4) + fieldI(flag, 3);
  line += blanks(1);
  // The six values follow one blank, each in a 10-wide E field.
  for (double v : values) line += fieldE(v, 10, 3);
  return line;
}

void writePressureHeading(RunState& s) {
  std::ostream& out = s.report;
  writeLine(out);
  writeLine(out);
  writeLine(out, blanks(8) + " DEPTH         ACTIVE EARTH PRESSURE");
  writeLine(out, blanks(8) + blanks(1) + s.labels.lengthLabel3 + blanks(17) + s.labels.forceLabel4 +
                     s.labels.slashLabel + s.labels.lengthLabel2);
  writeLine(out, blanks(8) + "--------       ------------------------");
}

void readBlockInput(RunState& s) {
  // The R2 header counts are checked before anything is read or echoed.
  requireNotNegative(s.restraintCount, "NUMBER OF RESTRAINTS (NBC)");
  requireNotNegative(s.stiffnessRowCount, "NUMBER OF STIFFNESS ROWS (NSECT)");
  requireNotNegative(s.pyModifierCount, "NUMBER OF P-Y MODIFICATION ROWS (NPYMOD)");
  requireNotNegative(s.externalCurveCount, "NUMBER OF P-Y CURVE SETS (NPYSET)");
  requireNotNegative(s.momentEiSetCount, "NUMBER OF MOMENT-EI SETS (NMEI)");
  requireNotNegative(s.tiebackCount, "NUMBER OF TIEBACKS (NTIE)");
  // A project holds at most five construction stages: the stage files, the
  // program, plot and export know no more.
  if (s.stageCount > kMaxStageCount)
    throw ErrorStop("ERROR STOP -- INPUT DATA: R2 HEADER: NUMBER OF STAGES (NSTAGE) " + std::to_string(s.stageCount) +
                    " IS MORE THAN " + std::to_string(kMaxStageCount));

  // Step 4: unit labels and generation flags.
  s.labels = unitLabelsFor(s.unitSystem);
  // Earth pressure is generated for mode 2 and above, curves only for p-y mode 2;
  // echoControlParameters prints both flags, so they are set first.
  s.earthPressureGenerated = s.earthPressureMode >= 2 ? 1 : 0;
  s.curvesGenerated = s.pyCurveMode == 2 ? 1 : 0;

  echoControlParameters(s);
  readControlValues(s);
  readRestraints(s);
  echoStiffnessHeading(s);
  // Without stiffness rows only blank lines follow the heading, and no load, support, modifier or
  // earth-pressure record is read.
  if (s.stiffnessRowCount <= 0) {
    writeLine(s.report);
    writeLine(s.report, blanks(20));
  } else {
    readStiffness(s);
    readConcentratedLoads(s);
    readSpringsAndTiebacks(s);
    // Runs after the spring and tieback rows, so every load and support station is already in the
    // tables.
    checkSupportsOnTheWall(s);
    readPyModifiers(s);
    readEarthPressure(s);
    // Runs after readEarthPressure, so the check also covers what that step writes into the
    // tables.
    checkBeyondTip(s);
  }
  // Runs whatever the stiffness row count, so every node 0 to n must hold a positive EI before the
  // curves are read.
  checkRigidity(s);
  readCurves(s);
  readMomentEiSets(s);
}

}  // namespace dorvik
