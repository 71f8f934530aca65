/*
 * Derives slope, moment, shear and net reaction from a block's final deflections by finite
 * differences, writes them and any tieback forces to the report, and keeps one row per station in
 * the run state's resultRows. writeResultsPart writes only those kept rows to the plot data file,
 * so what it writes comes from the latest writeSolutionResults call. monitorLine formats the
 * per-iteration run-notes lines that follow the heading writeMonitorHeader writes.
 */
#include "engine/output/Results.h"

#include <cmath>

#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {

namespace {

// Used only to turn each tieback angle from degrees to radians.
constexpr double kPi = 3.1415998935699463;

void writeTiebackResults(RunState& s) {
  std::ostream& out = s.report;
  const UnitLabels& u = s.labels;
  const WallModel& wall = s.wall;
  writeLine(out);
  writeLine(out);
  writeLine(out, "     TIE BACK RESULTS");
  writeLine(out, "     ----------------");
  writeLine(out);
  writeLine(out, std::string("     N     STA         X       ") + " HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK");
  writeLine(out, blanks(21) + u.lengthLabel3 + blanks(12) + u.forceLabel3 + blanks(15) + u.forceLabel3 + blanks(15) +
                     u.forceLabel3);
  writeLine(out, std::string("   -----  -----    --------    ") + " --------------   --------------   --------------");
  int number = 0;
  for (const TiebackRecord& t : wall.tiebacks) {
    ++number;
    // The tieback load less the deflection at the tie station times the tie stiffness: load 10,
    // deflection 0.5 and stiffness 4 give 8.
    const double horizontal = t.tiebackLoad - wall.W[t.station] * t.tiebackStiffness;
    const double perStation = horizontal / std::cos(t.angle * kPi / 180);
    double perTieback = perStation * t.spacing / s.tiebackWidth;
    double depth = t.depth;
    // For unit system 1 only the per-tieback force and the depth are scaled by 12; the horizontal
    // and per-station forces are not.
    if (s.unitSystem == 1) {
      perTieback *= 12;
      depth *= 12;
    }
    // A zero cosine or width gives an infinite force and stops the block, naming the tieback by
    // its 1-based place in the list.
    if (!std::isfinite(horizontal) || !std::isfinite(perStation) || !std::isfinite(perTieback))
      throw ErrorStop("ERROR STOP -- TIEBACK " + std::to_string(number) + ": THE FORCE CANNOT BE COMPUTED");
    writeLine(out, blanks(1) + fieldI(number, 5) + blanks(2) + fieldI(t.station, 5) + blanks(2) + fieldE(depth, 12, 3) +
                       blanks(2) + fieldE(horizontal, 15, 4) + blanks(2) + fieldE(perStation, 15, 4) + blanks(2) +
                       fieldE(perTieback, 15, 4));
  }
}

}  // namespace

void writeMonitorHeader(RunState& s) {
  writeLine(s.notes);
  writeLine(s.notes);
  writeLine(s.notes);
  writeLine(s.notes, "     ITERATION MONITOR DATA");
  writeLine(s.notes, "     ----------------------");
}

std::string monitorLine(const WallModel& wall) {
  std::string line;
  appendBlanks(line, 3);
  appendFieldI(line, wall.iteration, 4);
  appendBlanks(line, 7);
  line += wall.offCurves == 1 ? "YES      " : "NO       ";
  appendFieldI(line, wall.notClosed, 4);
  appendBlanks(line, 2);
  for (int i = 0; i < 5; ++i) appendFieldE(line, wall.monitorW[static_cast<std::size_t>(i)], 10, 3);
  return line;
}

void writeSolutionResults(RunState& s) {
  WallModel& wall = s.wall;
  const int n = wall.incrementCount;
  const double h = wall.incrementLength;
  const double h2 = h * h;
  StationArray& W = wall.W;
  // Linear extrapolation keeps W[-2], W[-1] and W[0] on one line: W[-1] = 1 and W[0] = 3 give
  // W[-2] = -1; the bottom end is extended the same way.
  W[-2] = 2 * W[-1] - W[0];
  W[n + 2] = 2 * W[n + 1] - W[n];

  // Moments one station ahead: M(s-1), M(s), M(s+1) for s = -1 .. n+1.
  StationArray M, V, N;
  M.reset(n);
  V.reset(n);
  N.reset(n);
  // Moment is EI times the second difference of deflection over h squared: EI 100, deflections 1,
  // 2, 4 and h 1 give 100.
  for (int j = 0; j <= n + 2; ++j) M[j] = wall.EI[j] * (W[j - 1] - 2 * W[j] + W[j + 1]) / h2;
  M[-2] = M[-1] = 0;
  for (int j = -1; j <= n + 1; ++j) {
    // Shear is the central difference of moment, and net reaction is its second difference over h
    // (not h squared): moments 0, 100, 300 with h 2 give shear 75 and reaction 50.
    V[j] = (M[j + 1] - M[j - 1]) / (2 * h);
    N[j] = (M[j - 1] - 2 * M[j] + M[j + 1]) / h;
  }
  // A couple beyond the wall (its row's first station unused by an
  // interpolated range) corrects no printed station.
  for (const CoupleRecord& couple : wall.couples) {
    // Held as long long so c+1 and c-1 are formed before the range test; each is cast to int only
    // inside -1..n+1, where V and N were computed.
    const long long c = couple.station;
    const double F = couple.force;
    auto onWall = [n](long long s) { return s >= -1 && s <= n + 1; };
    if (onWall(c)) V[static_cast<int>(c)] -= F;
    if (onWall(c + 1)) {
      V[static_cast<int>(c + 1)] -= F / 2;
      N[static_cast<int>(c + 1)] += F;
    }
    if (onWall(c - 1)) {
      V[static_cast<int>(c - 1)] -= F / 2;
      N[static_cast<int>(c - 1)] -= F;
    }
  }
  // Station n+1 is checked too, though the table stops at n, because its values go to the plot
  // rows.
  for (int j = 0; j <= n + 1; ++j)
    if (!std::isfinite(M[j]) || !std::isfinite(V[j]) || !std::isfinite(N[j]) || !std::isfinite(W[j]))
      throw ErrorStop("ERROR STOP -- THE RESULTS AT STATION " + std::to_string(j) + " ARE TOO LARGE TO BE WRITTEN");

  std::ostream& out = s.report;
  const UnitLabels& u = s.labels;
  writeLine(out);
  writeLine(out);
  writeLine(out, "     RESULTS -- ITERATION" + fieldI(wall.iteration, 3));
  writeLine(out, "     --------------------");
  if (wall.offCurves == 1) {
    writeLine(out);
    writeLine(out, "     ***** DEFLECTION OFF Q - W CURVES *****");
  }
  if (wall.overLimit > 0) {
    writeLine(out);
    writeLine(out, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***" + fieldI(wall.overLimit, 4) +
                       "  *** STATIONS *****");
  }
  if (wall.notClosed > 0) {
    writeLine(out);
    writeLine(out, "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****");
  }
  writeLine(out);
  writeLine(out, std::string("   STA I      X         DEFL.       SLOPE") +
                     "      MOMENT      SHEAR    NET REACT/STA    EI ");
  writeLine(out, blanks(12) + u.lengthLabel3 + blanks(9) + u.lengthLabel3 + blanks(19) + u.forceLabel3 + u.dashLabel +
                     u.lengthLabel2 + blanks(7) + u.forceLabel4 + blanks(8) + u.forceLabel4 + blanks(7) +
                     u.forceLabel3 + u.dashLabel + u.lengthLabel2 + u.powerLabel + u.twoLabel);
  writeLine(out, std::string("   ------    ----        ----       -----") +
                     "      ------      ------    ---------    ----------");
  // Rows 0..n+1 are kept, one more than the table prints, so the plot file gets n+2 rows.
  s.resultRows.clear();
  std::string text;
  FieldWriter rows(text);
  for (int j = 0; j <= n + 1; ++j) {
    const double depth = h * j;
    if (j <= n) {
      const double slope = (W[j + 1] - W[j - 1]) / (2 * h);
      rows.blanks(2);
      rows.fieldI(j, 4);
      rows.blanks(2);
      rows.fieldE(depth, 10, 3);
      for (double value : {W[j], slope, M[j], V[j], N[j], wall.EI[j]}) rows.fieldE(value, 12, 3);
      rows.character('\n');
    }
    s.resultRows.push_back({depth, W[j], M[j], V[j], N[j]});
  }
  // The last rows are still in the writer's buffer until flush, so writeText would otherwise miss
  // them.
  rows.flush();
  writeText(out, text);
  if (s.tiebackCount > 0) writeTiebackResults(s);
}

void writeResultsPart(RunState& s) {
  // Header of the results part: case code, number of rows that follow and unit system, separated
  // by single blanks.
  writeLine(s.plot, freeInt(s.plotCaseCode) + " " + freeInt(static_cast<long long>(s.resultRows.size())) + " " +
                        freeInt(s.unitSystem));
  std::string text;
  FieldWriter rows(text);
  for (const ResultRow& row : s.resultRows) {
    for (double value : {row.depth, row.deflection, row.moment, row.shear, row.netReaction}) {
      rows.blanks(1);
      rows.fieldE(value, 13, 4);
    }
    rows.character('\n');
  }
  rows.flush();
  writeText(s.plot, text);
}

}  // namespace dorvik
