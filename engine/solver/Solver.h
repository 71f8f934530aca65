#pragma once
// The difference solution of the wall on its soil springs: one iteration
// linearises the curve sets at the current deflections, eliminates the
// five-diagonal equations forward with a two-term recursion and sweeps back.
// Nothing is allocated inside an iteration.
#include <functional>

#include "engine/solver/WallModel.h"

namespace dorvik {

// Slope and intercept of the straight line p(w) = intercept - slope w
// through the segment of `set` that holds w; sets offCurves to 1 when w lies
// beyond the curve's ends (or the curve has only two points).
struct CurveLine {
  double slope = 0;
  double intercept = 0;
};
CurveLine lineariseCurve(const CurveSet& set, double w, int& offCurves);

// Qsoil and Ssoil: Q and S plus the linearised soil springs at W.
void applySoilSprings(WallModel& wall);
// Forward elimination with the restraint codes. Throws ErrorStop when the
// equations are singular (the wall is not supported).
void forwardRecursion(WallModel& wall);
// New W from the recursion; counts notClosed and overLimit.
void backwardSweep(WallModel& wall);

// One whole iteration: soil springs, forward recursion, backward sweep.
void solveIteration(WallModel& wall);

// The iteration of a block: starts from W = 0 and repeats solveIteration
// until the deflections close, the deflection limit is exceeded or
// iterationLimit is reached; calls `monitor` after every iteration (the
// monitor copy is current then). Updates EI from the moment-EI sets after
// each closure while they still change the deflections.
void iterateWall(WallModel& wall, const std::function<void(const WallModel&)>& monitor);

}  // namespace dorvik
