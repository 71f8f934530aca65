/*
 * Turns a block's table rows into the wall's station data and solver records. RangeDistributor
 * adds each row's values, constant or interpolated between rows, onto the station arrays its table
 * feeds. Tiebacks get a station, a spring and a load, and restraint rows are merged per station
 * before setRestraintCodes maps them onto per-station codes. Generated curves are mirrored into
 * one two-sided set, and updateRigidity reads EI back from the moment-EI sets at the present
 * curvature. Bad input throws ErrorStop with a message naming the row.
 */
#include "engine/solver/StationData.h"

#include <cmath>
#include <limits>

#include "engine/run/ErrorStop.h"

namespace dorvik {

namespace {

// Index 0 to 4 picks EI, Q, S, T or R; every other index falls through to P.
StationArray& arrayOf(WallModel& wall, int index) {
  switch (index) {
    case kEI:
      return wall.EI;
    case kQ:
      return wall.Q;
    case kS:
      return wall.S;
    case kT:
      return wall.T;
    case kR:
      return wall.R;
    default:
      return wall.P;
  }
}

std::string outsideWall(const std::string& item, long long station, const WallModel& wall) {
  return "ERROR STOP -- " + item + ": STATION " + std::to_string(station) + " LIES OUTSIDE THE WALL (STATIONS -3 TO " +
         std::to_string(wall.incrementCount + 3) + ")";
}

}  // namespace

// kind = 2 * previousFlag_ + flag + 1. A mode 1 row after a mode 1 row gives 1. A mode 2 row after
// mode 1 gives 2. Mode 1 after mode 2 gives 3. Mode 2 after mode 2 gives 4.
int RangeDistributor::add(const RangeRow& row, const std::string& item) {
  if (row.mode != 1 && row.mode != 2)
    throw ErrorStop("ERROR STOP -- " + item + ": MODE " + std::to_string(row.mode) + " IS NEITHER 1 NOR 2");
  const int flag = row.mode - 1;
  const int kind = 2 * previousFlag_ + flag + 1;
  switch (kind) {
    case 1:
      apply(row.firstStation, row.lastStation, row.values, row.values, item);
      break;
    case 2:
      pendingStation_ = row.firstStation;
      pendingValues_ = row.values;
      break;
    default:  // 3 and 4
      apply(pendingStation_, row.lastStation, pendingValues_, row.values, item);
      if (kind == 4) {
        pendingStation_ = row.lastStation;
        pendingValues_ = row.values;
      }
      break;
  }
  // The flag carries to the next row, which decides whether a pending start is closed.
  previousFlag_ = flag;
  return kind;
}

// Values are added, not stored, so overlapping rows sum. Bounds are checked against EI alone,
// which prepare sizes like every other array.
void RangeDistributor::apply(int from, int to, const std::array<double, 6>& start, const std::array<double, 6>& end,
                             const std::string& item) {
  if (to < from) throw ErrorStop("ERROR STOP -- STATIONS NOT IN ORDER");
  if (!wall_.EI.contains(from)) throw ErrorStop(outsideWall(item, from, wall_));
  if (!wall_.EI.contains(to)) throw ErrorStop(outsideWall(item, to, wall_));
  for (int index = 0; index < 6; ++index) {
    if (!arrays_[index]) continue;
    StationArray& values = arrayOf(wall_, index);
    const double u = start[index];
    const double z = end[index];
    if (to == from) {
      values[from] += u;
      continue;
    }
    // Each end station keeps half its value, so two ranges meeting at one station add to a full
    // value there. For stations 2 to 4 with 10 at both ends, the result is 5, 10, 5. A one-station
    // range keeps its full value.
    for (int j = from; j <= to; ++j) values[j] += u + (z - u) * (j - from) / (to - from);
    values[from] -= u / 2;
    values[to] -= z / 2;
  }
  // The check runs after adding, so a sum that overflows to infinity is caught as well.
  for (int index = 0; index < 6; ++index) {
    if (!arrays_[index]) continue;
    const StationArray& values = arrayOf(wall_, index);
    for (int j = from; j <= to; ++j)
      if (!std::isfinite(values[j]))
        throw ErrorStop("ERROR STOP -- " + item + ": THE VALUES AT STATION " + std::to_string(j) + " ARE TOO LARGE");
  }
}

int stationOfDepth(double depthOverH, const std::string& item) {
  // Non-finite or huge depths stop before the cast, so the conversion to int cannot overflow.
  if (!std::isfinite(depthOverH) || std::fabs(depthOverH) > 1.0e6)
    throw ErrorStop("ERROR STOP -- " + item + ": THE DEPTH LIES FAR OUTSIDE THE WALL");
  return static_cast<int>(std::round(depthOverH));
}

void completeTieback(TiebackRecord& tieback, int unitSystem, double h, double width, const std::string& item) {
  constexpr double kPi = 3.1415998935699463;
  // These zero checks keep the divisions below finite.
  if (tieback.spacing == 0) throw ErrorStop("ERROR STOP -- " + item + ": THE SPACING IS ZERO");
  if (tieback.unbondedLength == 0) throw ErrorStop("ERROR STOP -- " + item + ": THE UNBONDED LENGTH IS ZERO");
  if (width == 0) throw ErrorStop("ERROR STOP -- " + item + ": THE TIEBACK WIDTH (SIXTH VALUE OF R3) IS ZERO");
  const double cosine = std::cos(tieback.angle * kPi / 180);
  // Unit system 1 multiplies feet by 12 to get inches. In system 2, area 1, modulus 100, angle 0,
  // spacing 2, width 1 and unbonded length 5 give stiffness 100 / (2 * 5) = 10. A prestress of 4
  // then gives a load of -(1 / 2) * 4 = -2.
  if (unitSystem == 1) {
    tieback.station = stationOfDepth(tieback.depth * 12 / h, item);
    tieback.tiebackStiffness =
        tieback.area * tieback.modulus * cosine / ((12 * tieback.spacing / width) * (12 * tieback.unbondedLength));
    tieback.tiebackLoad = -(width / (12 * tieback.spacing)) * cosine * tieback.prestress;
  } else {
    tieback.station = stationOfDepth(tieback.depth / h, item);
    tieback.tiebackStiffness =
        tieback.area * tieback.modulus * cosine / ((tieback.spacing / width) * tieback.unbondedLength);
    tieback.tiebackLoad = -(width / tieback.spacing) * cosine * tieback.prestress;
  }
  if (!std::isfinite(tieback.tiebackStiffness) || !std::isfinite(tieback.tiebackLoad))
    throw ErrorStop("ERROR STOP -- " + item + ": THE TIEBACK STIFFNESS OR LOAD IS TOO LARGE");
}

namespace {

// Case 1 or lower holds a deflection, case 2 a slope only, and case 3 or higher both.
bool specifiesDeflection(const RestraintRow& row) { return row.caseCode <= 1 || row.caseCode >= 3; }
bool specifiesSlope(const RestraintRow& row) { return row.caseCode >= 2; }

}  // namespace

void addRestraint(WallModel& wall, const RestraintRow& row, const std::string& item) {
  // Only the last kept row is compared, so rows at one station merge only when they are adjacent.
  if (wall.restraints.empty() || wall.restraints.back().station != row.station) {
    wall.restraints.push_back(row);
    return;
  }
  RestraintRow& kept = wall.restraints.back();
  const std::string station = "STATION " + std::to_string(row.station);
  if (specifiesDeflection(kept) && specifiesDeflection(row) && kept.deflection != row.deflection)
    throw ErrorStop("ERROR STOP -- " + item + ": " + station + " ALREADY HAS ANOTHER SPECIFIED DEFLECTION");
  if (specifiesSlope(kept) && specifiesSlope(row) && kept.slope != row.slope)
    throw ErrorStop("ERROR STOP -- " + item + ": " + station + " ALREADY HAS ANOTHER SPECIFIED SLOPE");
  const bool deflection = specifiesDeflection(kept) || specifiesDeflection(row);
  const bool slope = specifiesSlope(kept) || specifiesSlope(row);
  if (specifiesDeflection(row)) kept.deflection = row.deflection;
  if (specifiesSlope(row)) kept.slope = row.slope;
  // The merged row holds the union of what both rows specify.
  kept.caseCode = deflection && slope ? 3 : slope ? 2 : 1;
}

void setRestraintCodes(WallModel& wall) {
  // The station before and the station after a specified slope carry its
  // equations: another restraint there would take their place.
  int lastTaken = std::numeric_limits<int>::min();
  // Kept only for the error message.
  int lastStation = 0;
  for (const RestraintRow& row : wall.restraints) {
    const int r = row.station;
    const int first = specifiesSlope(row) ? r - 1 : r;
    // Stations must rise with room between them. A slope at 5 takes 4 to 6, so a following
    // restraint at 6 stops, and one at 7 passes. A lower station than the last one taken also
    // stops.
    if (first <= lastTaken)
      throw ErrorStop("ERROR STOP -- R4 RESTRAINTS: THE RESTRAINTS AT STATIONS " + std::to_string(lastStation) +
                      " AND " + std::to_string(r) +
                      " ARE TOO CLOSE: A SPECIFIED SLOPE NEEDS THE STATIONS NEXT TO IT FREE OF OTHER RESTRAINTS");
    lastTaken = specifiesSlope(row) ? r + 1 : r;
    lastStation = r;
    if (!specifiesSlope(row)) {
      wall.restraintCode[r] = kDeflectionSpecified;
    } else if (!specifiesDeflection(row)) {
      wall.restraintCode[r - 1] = kBeforeSlope;
      wall.restraintCode[r + 1] = kAfterSlope;
    } else {
      wall.restraintCode[r - 1] = kBeforeSlope;
      wall.restraintCode[r] = kDeflectionWithSlope;
      wall.restraintCode[r + 1] = kAfterSlope;
    }
  }
}

void assembleGeneratedCurve(CurveSet& set, const std::array<double, 34>& p, const std::array<double, 34>& y) {
  set.pointCount = 33;
  set.continuation = 1;
  // Index 0 takes point 34 and index 16 takes point 18, each with y negated. Index 17 takes point
  // 2 and index 32 takes point 17, each with p negated. Point 1 goes unused.
  for (int i = 0; i < 17; ++i) {  // points 34 down to 18: the negative branch
    set.curveY[i] = -y[33 - i];
    set.curveP[i] = p[33 - i];
  }
  for (int i = 17; i < 33; ++i) {  // points 2 to 17: the positive branch
    set.curveY[i] = y[i - 16];
    set.curveP[i] = -p[i - 16];
  }
}

void updateRigidity(WallModel& wall) {
  const double h2 = wall.incrementLength * wall.incrementLength;
  for (const MomentEiSet& set : wall.momentEiSets) {
    const std::vector<double>& M = set.moment;
    const std::vector<double>& E = set.rigidity;
    const int count = static_cast<int>(M.size());
    for (int j = set.firstStation; j <= set.lastStation; ++j) {
      // The second difference of W over h squared.
      const double kappa = std::fabs(wall.W[j - 1] - 2 * wall.W[j] + wall.W[j + 1]) / h2;
      int l = count;  // 1-based
      // Picks the first segment whose end point has M above kappa times E, or else the last
      // segment.
      for (int i = 2; i <= count - 1; ++i)
        if (M[i - 1] > kappa * E[i - 1]) {
          l = i;
          break;
        }
      const double denominator = (E[l - 1] - E[l - 2]) * kappa - (M[l - 1] - M[l - 2]);
      // t solves M(t) = kappa * E(t) along the segment, so the EI found satisfies M = EI * kappa.
      // A zero denominator or a non-finite result falls back to the segment's starting E.
      double t = denominator != 0 ? (M[l - 2] - kappa * E[l - 2]) / denominator : 0.0;
      double rigidity = E[l - 2] + (E[l - 1] - E[l - 2]) * t;
      if (!std::isfinite(rigidity)) rigidity = E[l - 2];
      // When sets overlap, the later set's value wins.
      wall.EI[j] = rigidity;
    }
  }
}

}  // namespace dorvik
