/*
 * Solves the wall by finite differences over the stations of WallModel, repeating iterations until
 * the deflections settle. In each iteration, applySoilSprings linearises the curve sets at the
 * current deflections W and adds the results to Qsoil and Ssoil. forwardRecursion then eliminates
 * the five-diagonal equations into the recursion coefficients A, B and C, applying the restraint
 * codes as it goes. backwardSweep back-substitutes these coefficients into W and counts the
 * stations that are over the limit or not yet closed. iterateWall repeats this three-step order
 * and calls updateRigidity between passes when moment-EI sets exist.
 */
#include "engine/solver/Solver.h"

#include <cmath>

#include "engine/run/ErrorStop.h"
#include "engine/solver/StationData.h"

namespace dorvik {

namespace {

// A pivot this small against its equation's coefficients means the
// equations are singular: rounding alone is left of it.
constexpr double kNegligiblePivot = 1.0e-9;

// Raised when a pivot vanishes against its row, which means no support, spring or soil holds the
// wall at that station.
[[noreturn]] void notSupported(int station) {
  throw ErrorStop(
      "ERROR STOP -- THE WALL IS NOT SUPPORTED (ADD SUPPORTS, SPRINGS OR SOIL): "
      "THE SOLUTION BREAKS DOWN AT STATION " +
      std::to_string(station));
}

// Adds `share` times the linearised springs of sets `start` and `end` at
// stations `from` to `to` of the range that begins at station `first`.
void addRange(WallModel& wall, const CurveSet& start, const CurveSet& end, int first, int from, int to, double den,
              double share) {
  // phi runs from 0 at `first` to 1 at `first + den`, so the spring is interpolated linearly
  // between the two sets. For example, with first 10, den 4 and j 12, phi is 0.5 and the midpoint
  // of both lines is used.
  for (int j = from; j <= to; ++j) {
    const CurveLine ls = lineariseCurve(start, wall.W[j], wall.offCurves);
    const CurveLine lk = lineariseCurve(end, wall.W[j], wall.offCurves);
    const double phi = (j - first) / den;
    wall.Qsoil[j] += share * ((lk.intercept - ls.intercept) * phi + ls.intercept);
    wall.Ssoil[j] += share * ((lk.slope - ls.slope) * phi + ls.slope);
  }
}

}  // namespace

// Returns the secant through the segment that brackets w, written as p = intercept - slope * y.
// offCurves is set when w falls outside the points.
CurveLine lineariseCurve(const CurveSet& set, double w, int& offCurves) {
  const int m = set.pointCount;
  const auto& Y = set.curveY;
  const auto& P = set.curveP;
  CurveLine line;
  // A set with fewer than two points gives a zero line.
  if (m < 2) return line;
  int l = m;  // 1-based end point of the segment
  // With exactly two points their single segment is used, and the station is still counted as off
  // the curves.
  if (m <= 2) {
    offCurves = 1;
  } else {
    // The first point from the second on at or beyond w (none when w is NaN).
    int i = 2;
    // The binary search assumes the Y values ascend from the second point on, as
    // ascendingFromSecondPoint checks. It finds the first 0-based index from 1 with w <= Y, and i
    // converts it to 1-based.
    if (set.ascendingY) {
      int low = 1, high = m;  // 0-based, within [low, high)
      while (low < high) {
        const int middle = (low + high) / 2;
        if (w <= Y[middle])
          high = middle;
        else
          low = middle + 1;
      }
      i = low + 1;
    } else {
      while (i <= m && !(w <= Y[i - 1])) ++i;
    }
    // When w lies beyond the last point, the last segment is extrapolated and the station is
    // flagged as off the curves.
    if (i > m) {
      offCurves = 1;
    } else {
      // When w lies below even the first point, the flag is set too, but the bracketing segment is
      // still used.
      if (w < Y[i - 1] && w < Y[0]) offCurves = 1;
      l = i;
    }
  }
  // Equal Y values at both ends of the segment return a zero line rather than dividing by zero.
  if (Y[l - 1] == Y[l - 2]) return line;
  // For points (0, 0) and (1, -2), the slope is 2 and the intercept 0, so p = -2y.
  line.slope = -(P[l - 1] - P[l - 2]) / (Y[l - 1] - Y[l - 2]);
  line.intercept = line.slope * Y[l - 2] + P[l - 2];
  return line;
}

// Point 1 is not compared, matching the search in lineariseCurve, which starts at point 2; a NaN
// also counts as not ascending.
bool ascendingFromSecondPoint(const CurveSet& set) {
  for (int k = 1; k + 1 < set.pointCount; ++k)
    if (!(set.curveY[k] <= set.curveY[k + 1])) return false;
  return true;
}

void applySoilSprings(WallModel& wall) {
  const int n = wall.incrementCount;
  // Each pass starts from Q and S at every station from -1 to n+1, so springs from earlier
  // iterations never accumulate.
  for (int j = -1; j <= n + 1; ++j) {
    wall.Qsoil[j] = wall.Q[j];
    wall.Ssoil[j] = wall.S[j];
  }
  wall.offCurves = 0;
  const auto& sets = wall.curveSets;
  const int count = static_cast<int>(sets.size());
  // A set with continuation 1 opens a range that runs to the next set; s marks the set where the
  // current range starts.
  int previousFlag = 0;
  int s = 0;
  for (int k = 0; k < count; ++k) {
    if (previousFlag == 0) {
      s = k;
      if (sets[k].continuation == 1) {
        previousFlag = 1;
        continue;
      }
    }
    const int first = sets[s].station;
    const int last = sets[k].station;
    const long long span = static_cast<long long>(last) - first;
    if (span < 0) throw ErrorStop("ERROR STOP -- STATIONS NOT IN ORDER");
    if (span == 0) {
      // A second set at the start station adds nothing.
      if (k != s) continue;  // a second set at the start station is ignored
      if (first <= n && first >= -1) addRange(wall, sets[s], sets[k], first, first, first, 1.0, 1.0);
    } else if (first < n && first >= -1) {
      const double den = static_cast<double>(span);
      const int end = last > n ? n : last;
      addRange(wall, sets[s], sets[k], first, first, end, den, 1.0);
      addRange(wall, sets[s], sets[k], first, first, first, den, -0.5);
      addRange(wall, sets[s], sets[k], first, end, end, den, -0.5);
    }
    // A set with continuation 1 also starts the next range.
    if (sets[k].continuation == 1) s = k;
    previousFlag = sets[k].continuation;
  }
}

void forwardRecursion(WallModel& wall) {
  const int n = wall.incrementCount;
  const double h = wall.incrementLength;
  const double h2 = h * h;
  const double h3 = h2 * h;
  const auto& E = wall.EI;
  const auto& P = wall.P;
  const auto& R = wall.R;
  const auto& T = wall.T;
  auto& A = wall.A;
  auto& B = wall.B;
  auto& C = wall.C;
  // Zero coefficients below station -1 let the recursion's first rows start from nothing.
  A[-3] = B[-3] = C[-3] = 0;
  A[-2] = B[-2] = C[-2] = 0;
  std::size_t row = 0;
  const std::size_t rows = wall.restraints.size();
  double savedD = 0, savedA = 0, savedB = 0, savedC = 0;
  for (int j = -1; j <= n + 1; ++j) {
    const double above = (h * P[j - 1] + R[j - 1]) * h / 4;
    const double below = (h * P[j + 1] + R[j + 1]) * h / 4;
    const double a = E[j - 1] - above;
    const double b = -2 * (E[j - 1] + E[j]);
    const double c = 4 * E[j] + E[j - 1] + E[j + 1] + h3 * wall.Ssoil[j] + above + below;
    const double d = -2 * (E[j] + E[j + 1]);
    const double e = E[j + 1] - below;
    const double f = h3 * wall.Qsoil[j] - (T[j - 1] - T[j + 1]) * h2 / 2;
    // Substituting the recursions for W[j-2] and W[j-1] leaves row j as W[j] = A W[j+2] + B W[j+1]
    // + C.
    const double ePrime = a * B[j - 2] + b;
    const double den = a * A[j - 2] + ePrime * B[j - 1] + c;
    const int code = wall.restraintCode[j];
    // Stations with a prescribed deflection skip the pivot test, since their coefficients are
    // overwritten below.
    if (code != kDeflectionSpecified && code != kDeflectionWithSlope) {
      const double size = std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d) + std::fabs(e);
      // The negated comparison also fails when den is NaN.
      if (!(std::fabs(den) > kNegligiblePivot * size)) notSupported(j);
    }
    const double D = den == 0 ? 0.0 : -1 / den;
    A[j] = e * D;
    B[j] = (ePrime * A[j - 1] + d) * D;
    C[j] = (a * C[j - 2] + ePrime * C[j - 1] - f) * D;
    // Restraint rows are read in table order. Only DeflectionSpecified and AfterSlope advance to
    // the next row, and reading past the table gives an all-zero row.
    const RestraintRow current = row < rows ? wall.restraints[row] : RestraintRow{};
    switch (code) {
      case kDeflectionSpecified:
        A[j] = 0;
        B[j] = 0;
        C[j] = current.deflection;
        ++row;
        break;
      // Saves this station's coefficients and imposes W[j] = W[j+2] - 2h * slope, a
      // central-difference slope about station j+1.
      case kBeforeSlope:
        savedD = D;
        savedA = A[j];
        savedB = B[j];
        savedC = C[j];
        A[j] = 1;
        B[j] = 0;
        C[j] = -2 * h * current.slope;
        break;
      // The row is not advanced here, so the AfterSlope station that follows reads the same row's
      // slope.
      case kDeflectionWithSlope:
        A[j] = 0;
        B[j] = 0;
        C[j] = current.deflection;
        break;
      // Folds the equation saved at the BeforeSlope station back in. A factor g near zero, or a
      // ratio that is not finite, means the wall is unsupported there.
      case kAfterSlope: {
        const double ratio = D / savedD;
        const double x = (savedB * B[j - 1] + savedA - 1) * ratio;
        const double g = 1 - x;
        if (!(std::fabs(g) > kNegligiblePivot * std::fmax(1.0, std::fabs(x))) || !std::isfinite(ratio)) notSupported(j);
        const double F = 1 / g;
        A[j] = F * A[j];
        B[j] = (savedB * A[j - 1] * ratio + B[j]) * F;
        C[j] = ((savedB * C[j - 1] + 2 * h * current.slope + savedC) * ratio + C[j]) * F;
        ++row;
        break;
      }
      default:
        break;
    }
  }
}

void backwardSweep(WallModel& wall) {
  const int n = wall.incrementCount;
  auto& W = wall.W;
  const auto& A = wall.A;
  const auto& B = wall.B;
  const auto& C = wall.C;
  // Deflections beyond n+1 are taken as zero to end the back substitution.
  W[n + 2] = 0;
  W[n + 3] = 0;
  W[n + 1] = A[n + 1] * W[n + 3] + B[n + 1] * W[n + 2] + C[n + 1];
  wall.notClosed = 0;
  wall.overLimit = 0;
  bool finite = std::isfinite(W[n + 1]);
  for (int j = n; j >= 0; --j) {
    // w0 holds the previous iteration's deflection, for the closure count.
    const double w0 = W[j];
    W[j] = A[j] * W[j + 2] + B[j] * W[j + 1] + C[j];
    // Only stations 0 to n are counted; n+1 and -1 never are.
    if (std::fabs(W[j]) > wall.maxDeflection) ++wall.overLimit;
    if (std::fabs(W[j] - w0) > wall.closureTolerance) ++wall.notClosed;
    finite = finite && std::isfinite(W[j]);
  }
  W[-1] = A[-1] * W[1] + B[-1] * W[0] + C[-1];
  // Any deflection that is not finite stops the block and names the iteration.
  if (!finite || !std::isfinite(W[-1]))
    throw ErrorStop("ERROR STOP -- THE DEFLECTIONS GROW BEYOND ALL BOUNDS IN ITERATION " +
                    std::to_string(wall.iteration) + " (CHECK THE STIFFNESS, SPRINGS AND CURVES)");
}

// The order is required: the springs feed forwardRecursion, and its coefficients feed
// backwardSweep.
void solveIteration(WallModel& wall) {
  applySoilSprings(wall);
  forwardRecursion(wall);
  backwardSweep(wall);
}

void iterateWall(WallModel& wall, const std::function<void(const WallModel&)>& monitor) {
  const int n = wall.incrementCount;
  // Zeroing W and Wei means the first pass linearises at zero deflection and the first rigidity
  // check compares against zero.
  wall.W.fill(0.0);
  wall.Wei.fill(0.0);
  bool stopped = false;
  for (wall.iteration = 1; wall.iteration <= wall.iterationLimit; ++wall.iteration) {
    solveIteration(wall);
    // monitorW keeps station s at index s - 1, for stations 1 to n.
    for (int s = 1; s <= n; ++s) wall.monitorW[static_cast<std::size_t>(s - 1)] = wall.W[s];
    if (monitor) monitor(wall);
    // Iteration stops as soon as any station is over the limit, or once W closes when there are no
    // moment-EI sets.
    if (wall.overLimit > 0 || (wall.notClosed == 0 && wall.momentEiSets.empty())) {
      stopped = true;
      break;
    }
    // While W is still changing, the next pass uses it without updating rigidity.
    if (wall.notClosed > 0) continue;
    int changed = 0;
    // Once W has closed, it is compared with the W of the last rigidity update, and the count of
    // stations that changed replaces notClosed.
    for (int s = 0; s <= n; ++s)
      if (std::fabs(wall.W[s] - wall.Wei[s]) > wall.closureTolerance) ++changed;
    wall.notClosed = changed;
    if (changed == 0) {
      stopped = true;
      break;
    }
    for (int s = 0; s <= n; ++s) wall.Wei[s] = wall.W[s];
    updateRigidity(wall);
  }
  // When the limit is reached without stopping, the for loop leaves iteration at limit + 1, so it
  // is set back to the limit.
  if (!stopped) wall.iteration = wall.iterationLimit;
}

}  // namespace dorvik
