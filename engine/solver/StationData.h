#pragma once
// Turns the block's tables into station values: the range rule shared by the
// stiffness, concentrated-load and spring tables, tieback springs and loads,
// restraint codes, curve tables and rigidity from moment-EI sets.
#include <array>
#include <string>

#include "engine/solver/WallModel.h"

namespace dorvik {

enum StationArrayIndex { kEI = 0, kQ = 1, kS = 2, kT = 3, kR = 4, kP = 5 };

// A row of a range table: values for EI, Q, S, T, R, P in that order.
struct RangeRow {
  int firstStation = 0;
  int lastStation = 0;
  int mode = 1;  // 1 constant over the row, 2 interpolate towards the next row
  std::array<double, 6> values{};
};

// Applies the rows of one table in file order; remembers the pending start of
// an interpolated range between rows.
class RangeDistributor {
 public:
  // `arrays` marks the station arrays this table feeds.
  RangeDistributor(WallModel& wall, std::array<bool, 6> arrays) : wall_(wall), arrays_(arrays) {}

  // Applies one row and returns its kind (1 a range on its own, 2 start of an
  // interpolated range, 3 its end, 4 end of one and start of the next).
  // `item` names the row in error messages.
  int add(const RangeRow& row, const std::string& item);

 private:
  void apply(int from, int to, const std::array<double, 6>& start, const std::array<double, 6>& end,
             const std::string& item);

  WallModel& wall_;
  std::array<bool, 6> arrays_;
  int previousFlag_ = 0;
  int pendingStation_ = 0;
  std::array<double, 6> pendingValues_{};
};

// Station of a depth: depth / h rounded to the nearest integer (halves away
// from zero). Throws ErrorStop naming `item` when the result is no station
// of a wall this size could hold.
int stationOfDepth(double depthOverH, const std::string& item);

// Tieback spring and load; unitSystem 1 takes depth, unbonded length and
// spacing in feet, width and h in inches.
void completeTieback(TiebackRecord& tieback, int unitSystem, double h, double width, const std::string& item);

// Sets the restraint codes of one restraint row.
// Adds a restraint row (R4) to the wall's restraints. Rows at one station
// make one restraint: a deflection row and a slope row there are a
// deflection with a slope, and a repeated row adds nothing. The solver
// takes one restraint per restrained station in order, so a second row at a
// station would shift every later row's values onto the wrong station.
// Stops when the rows give one station two different deflections or slopes.
void addRestraint(WallModel& wall, const RestraintRow& row, const std::string& item);

// The restraint codes of every station from the wall's restraints; stops
// when two restraints claim one station's equation.
void setRestraintCodes(WallModel& wall);

// The two-sided 33-point curve of a generated set from its 34 points.
void assembleGeneratedCurve(CurveSet& set, const std::array<double, 34>& p, const std::array<double, 34>& y);

// EI from the moment-EI sets at the curvature of the present W.
void updateRigidity(WallModel& wall);

}  // namespace dorvik
