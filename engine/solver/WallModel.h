#pragma once
// Everything the wall solution works on for one problem block: the station
// data, the restraint rows and codes, the curve sets, the couple and tieback
// records, the moment-EI sets and the state of the iteration.
#include <array>
#include <vector>

#include "engine/solver/StationArray.h"

namespace dorvik {

// Storage of the engine's tables.
constexpr int kMaxIncrementCount = 350;
constexpr int kMaxRestraintRows = 20;
constexpr int kMaxTiebackRows = 20;
constexpr int kMaxPyModifierRows = 51;
constexpr int kMaxPressurePoints = 2000;
constexpr int kMaxCurveSets = 63;
constexpr int kMaxCurveSetsAccepted = 400;  // above this the storage message
constexpr int kMaxCurvePoints = 34;
constexpr int kMaxMomentEiSets = 20;
constexpr int kMaxMomentEiPoints = 100;
constexpr int kDefaultIterationLimit = 100;

// Restraint codes per station.
enum RestraintCode : int {
  kFree = 1,
  kDeflectionSpecified = 2,
  kBeforeSlope = 3,
  kDeflectionWithSlope = 4,
  kAfterSlope = 5,
};

// A row of specified deflection and/or slope: case 1 or lower deflection,
// 2 slope, 3 or higher both.
struct RestraintRow {
  int caseCode = 0;
  int station = 0;
  double deflection = 0;
  double slope = 0;
};

// A p-y curve set as the solver uses it. Points are 0-based here (point l of
// the tables is index l - 1); curveP is force per station (p times h).
struct CurveSet {
  int station = 0;
  int pointCount = 0;
  int continuation = 0;  // 1: interpolate towards the next set
  std::array<double, kMaxCurvePoints> curveY{};
  std::array<double, kMaxCurvePoints> curveP{};
  // Set once the points are final when y never decreases from the second
  // point on: the segment of a deflection is then found by halving.
  bool ascendingY = false;
};

// Whether y never decreases from the second point of `set` to its last
// (no NaN among them).
bool ascendingFromSecondPoint(const CurveSet& set);

// A concentrated moment acts as the couple force M / (2 h) at the stations
// next to its station.
struct CoupleRecord {
  int station = 0;
  double force = 0;
};

struct TiebackRecord {
  int station = 0;
  double depth = 0;  // as read
  double area = 0;
  double modulus = 0;
  double unbondedLength = 0;
  double angle = 0;  // degrees
  double spacing = 0;
  double prestress = 0;
  double tiebackLoad = 0;
  double tiebackStiffness = 0;
};

struct MomentEiSet {
  int firstStation = 0;
  int lastStation = 0;
  std::vector<double> moment;    // M(i)
  std::vector<double> rigidity;  // E(i)
};

struct WallModel {
  int incrementCount = 0;      // n
  double incrementLength = 0;  // h
  double maxDeflection = 0;
  double closureTolerance = 0;

  StationArray EI, Q, S, T, R, P;
  StationValues<int> restraintCode;
  StationArray W, Qsoil, Ssoil, A, B, C, Wei;
  // Stations 1 to n (index 0 is station 1) for the monitor line; lives for
  // the whole run, so stations beyond a short wall show what it held before.
  std::vector<double> monitorW = std::vector<double>(kMaxIncrementCount + 5, 0.0);

  std::vector<RestraintRow> restraints;
  std::vector<CurveSet> curveSets;
  std::vector<MomentEiSet> momentEiSets;
  std::vector<CoupleRecord> couples;
  std::vector<TiebackRecord> tiebacks;

  // Iteration state reported with the results.
  int iteration = 0;
  int iterationLimit = kDefaultIterationLimit;
  int offCurves = 0;
  int notClosed = 0;
  int overLimit = 0;

  // Sizes every station array for a wall of `count` increments of `length`;
  // W keeps the deflections of the stations it shares with the previous wall.
  void prepare(int count, double length) {
    incrementCount = count;
    incrementLength = length;
    for (StationArray* a : {&EI, &Q, &S, &T, &R, &P, &Qsoil, &Ssoil, &A, &B, &C, &Wei}) a->reset(count);
    W.resizeKeeping(count);
    restraintCode.reset(count);
    restraintCode.fill(kFree);
    restraints.clear();
    curveSets.clear();
    momentEiSets.clear();
    couples.clear();
    tiebacks.clear();
    iteration = 0;
    offCurves = notClosed = overLimit = 0;
  }
};

}  // namespace dorvik
