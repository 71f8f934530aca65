// The difference solution: restraint codes, the unsupported-wall stop, the
// soil springs from curve sets, and the iteration's stopping rules.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/run/ErrorStop.h"
#include "engine/solver/Solver.h"
#include "engine/solver/StationData.h"

namespace dorvik {
namespace {

// Builds a wall of n increments of length h with one stiffness row over stations 0 to n. The huge
// deflection limit keeps the limit check from stopping a run, and the tiny closure tolerance means
// closure needs near-exact repetition. The row's end stations get half of ei: the rigidity test
// below expects EI[0] to change from that halved value.
WallModel uniformWall(int n, double h, double ei) {
  WallModel wall;
  wall.prepare(n, h);
  wall.maxDeflection = 1e9;
  wall.closureTolerance = 1e-9;
  RangeDistributor stiffness(wall, {true, false, false, false, false, false});
  RangeRow row;
  row.firstStation = 0;
  row.lastStation = n;
  row.values[kEI] = ei;
  stiffness.add(row, "R5 STIFFNESS ROW 1");
  return wall;
}

// The restraint codes are set again after every added row, because the tests read the codes after
// each call. In these tests case 1 holds a deflection, case 2 a slope and case 3 both.
void restrain(WallModel& wall, int caseCode, int station, double deflection, double slope) {
  addRestraint(wall, RestraintRow{caseCode, station, deflection, slope}, "R4 RESTRAINT ROW");
  setRestraintCodes(wall);
}

// A linear curve P = -k Y through the origin, from -1 to 1.
CurveSet linearSet(int station, int continuation, double k) {
  // The points are (-1, k), (0, 0) and (1, -k). The soil-spring cases read this as a stiffness of
  // k, for example Ssoil 40 for a set with k = 40. A continuation of 1 joins the set to the next
  // one in a range, and 0 ends the range.
  CurveSet set;
  set.station = station;
  set.continuation = continuation;
  set.pointCount = 3;
  set.curveY = {-1, 0, 1};
  set.curveP = {k, 0, -k};
  return set;
}

// With no restraint, spring or soil the equations cannot be solved, and the stop must name a
// station. The station differs between the cases, so rfind(..., 0) == 0 checks only that the
// message begins with the fixed text.
TEST(WallSolver, WallWithoutSupportStopsWithTheStation) {
  struct Case {
    double ei, h;
    int n;
  };
  for (const Case c : {Case{1000, 1, 20}, Case{1234.567, 0.3, 30}}) {
    WallModel wall = uniformWall(c.n, c.h, c.ei);
    wall.Q[0] = 10;
    try {
      solveIteration(wall);
      // This line runs only when solveIteration returned without throwing.
      FAIL() << "no stop for EI " << c.ei;
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(std::string(stop.what())
                    .rfind("ERROR STOP -- THE WALL IS NOT SUPPORTED (ADD SUPPORTS, SPRINGS OR SOIL): "
                           "THE SOLUTION BREAKS DOWN AT STATION ",
                           0),
                0u)
          << stop.what();
    }
  }
}

TEST(WallSolver, CantileversMatchBeamTheory) {
  // Deflection and slope 0 at one end, a load of 10 at the other: the loaded
  // end deflects P L^3 / (3 EI).
  struct Case {
    int clamped, loaded;
  };
  // Both orientations are tried: clamped at the bottom and loaded at the top, then the reverse.
  // The arm is L = 20 × 1, so P L^3 / (3 EI) = 10 × 8000 / 3000 ≈ 26.67. The 0.1 tolerance allows
  // for the difference approximation.
  for (const Case c : {Case{20, 0}, Case{0, 20}}) {
    WallModel wall = uniformWall(20, 1, 1000);
    wall.Q[c.loaded] = 10;
    restrain(wall, 3, c.clamped, 0, 0);
    solveIteration(wall);
    EXPECT_NEAR(wall.W[c.loaded], 10 * 8000.0 / 3000, 0.1) << "clamped at " << c.clamped;
    EXPECT_EQ(wall.W[c.clamped], 0.0);
    // Zero slope is checked as a central difference, so station -1 or 21 beyond the wall ends must
    // exist and hold a value.
    EXPECT_NEAR(wall.W[c.clamped + 1] - wall.W[c.clamped - 1], 0.0, 1e-12);
  }
}

TEST(WallSolver, SpecifiedDeflectionsAndSlopesHoldExactly) {
  WallModel wall = uniformWall(20, 0.5, 2000);
  // A unit load sits at every station, so all three restraints carry load.
  for (int j = 0; j <= 20; ++j) wall.Q[j] = 1;
  restrain(wall, 1, 0, 0, 0);
  restrain(wall, 2, 5, 0, 0.01);
  restrain(wall, 1, 20, 0.25, 0);
  solveIteration(wall);
  EXPECT_EQ(wall.W[0], 0.0);
  EXPECT_EQ(wall.W[20], 0.25);
  // The central difference spans 2h: 2 × 0.5 × 0.01 = 0.01, and it must hold to 1e-12.
  EXPECT_NEAR(wall.W[6] - wall.W[4], 2 * 0.5 * 0.01, 1e-12);
  // A slope-only restraint leaves its own station free and marks the stations on either side,
  // which carry the slope equation.
  EXPECT_EQ(wall.restraintCode[4], kBeforeSlope);
  EXPECT_EQ(wall.restraintCode[5], kFree);
  EXPECT_EQ(wall.restraintCode[6], kAfterSlope);
}

TEST(WallSolver, SlopeRestraintAtTheTopMarksTheNeighbours) {
  WallModel wall = uniformWall(10, 1, 1000);
  restrain(wall, 2, 0, 0, 0.1);
  // At the top station the before-slope mark falls on station -1, so the restraint-code array must
  // accept that index.
  EXPECT_EQ(wall.restraintCode[-1], kBeforeSlope);
  EXPECT_EQ(wall.restraintCode[0], kFree);
  EXPECT_EQ(wall.restraintCode[1], kAfterSlope);
  restrain(wall, 3, 5, 0, 0.1);
  EXPECT_EQ(wall.restraintCode[4], kBeforeSlope);
  // Case 3 gives the station itself a combined deflection-and-slope code, while the neighbours are
  // marked as for case 2.
  EXPECT_EQ(wall.restraintCode[5], kDeflectionWithSlope);
  EXPECT_EQ(wall.restraintCode[6], kAfterSlope);
}

// The returned slope has the opposite sign of dP/dY, and P = intercept - slope × Y. Take the last
// segment, from (1, -10) to (3, -14): slope = -(-4 / 2) = 2 and intercept = -10 + 2 × 1 = -8.
// Outside the points the nearest end segment is extended and the flag is set to 1.
TEST(CurveLinearisation, SegmentsAndOffCurveFlag) {
  CurveSet set;
  set.pointCount = 4;
  set.curveY = {-1, 0, 1, 3};
  set.curveP = {10, 0, -10, -14};
  struct Case {
    double w;
    double slope, intercept;
    int off;
  };
  const Case cases[] = {
      {0.5, 10, 0, 0},   // inside the middle segment
      {0.0, 10, 0, 0},   // on a point: the segment ending there
      {-0.5, 10, 0, 0},  // first segment
      {2.0, 2, -8, 0},   // last segment
      {-2.0, 10, 0, 1},  // before the first point: first segment extended
      {5.0, 2, -8, 1},   // beyond the last point: last segment extended
  };
  for (const Case& c : cases) {
    // Each case starts its flag at 0, so a flag left over from an earlier case cannot make the
    // check pass.
    int off = 0;
    const CurveLine line = lineariseCurve(set, c.w, off);
    EXPECT_DOUBLE_EQ(line.slope, c.slope) << c.w;
    EXPECT_DOUBLE_EQ(line.intercept, c.intercept) << c.w;
    EXPECT_EQ(off, c.off) << c.w;
  }
  // Both points have y = 0, so the only segment has zero length. The expected result is a zero
  // line with the off-curve flag set, even for w = 0.
  CurveSet twoPoints;
  twoPoints.pointCount = 2;
  twoPoints.curveY = {0, 0};
  twoPoints.curveP = {0, 5};
  int off = 0;
  const CurveLine flat = lineariseCurve(twoPoints, 0.0, off);
  EXPECT_EQ(off, 1);
  EXPECT_EQ(flat.slope, 0.0);
  EXPECT_EQ(flat.intercept, 0.0);
}

// Curves whose y never decreases are searched by halving: the same segment
// and flag as the scan, on points, between them, beyond both ends, on flat
// pieces and for NaN.
TEST(CurveLinearisation, HalvingFindsTheSegmentsOfTheScan) {
  CurveSet set;
  set.pointCount = 8;
  // The repeated y values (-1, -1 and 2, 2) make zero-length pieces that the halving must handle
  // the same way as the scan.
  set.curveY = {4, -3, -1, -1, 0, 2, 2, 5};  // the first point takes no part in the order
  set.curveP = {1, 30, 12, 11, 0, -9, -10, -20};
  ASSERT_TRUE(ascendingFromSecondPoint(set));
  std::vector<double> deflections = {std::nan("")};
  // Deflections run from -4 to 6 in steps of 0.25, which are exact in binary, so every point and
  // both outer regions are reached. NaN is put first.
  for (double w = -4; w <= 6; w += 0.25) deflections.push_back(w);
  for (double w : deflections) {
    int scanOff = 0, halvingOff = 0;
    // The same set is searched both ways by switching only ascendingY, so any difference comes
    // from the search alone.
    set.ascendingY = false;
    const CurveLine scanned = lineariseCurve(set, w, scanOff);
    set.ascendingY = true;
    const CurveLine halved = lineariseCurve(set, w, halvingOff);
    // The check is exact equality, so the halving must pick the very segment the scan picks, not
    // merely a line with close values.
    EXPECT_EQ(halved.slope, scanned.slope) << w;
    EXPECT_EQ(halved.intercept, scanned.intercept) << w;
    EXPECT_EQ(halvingOff, scanOff) << w;
  }
  // A drop from -1 to -2 breaks the order. NaN also fails, because every comparison with NaN is
  // false.
  set.curveY[3] = -2;
  EXPECT_FALSE(ascendingFromSecondPoint(set));
  set.curveY[3] = std::nan("");
  EXPECT_FALSE(ascendingFromSecondPoint(set));
}

TEST(SoilSprings, RangesInterpolateAndHalveTheirEnds) {
  struct Case {
    const char* name;
    std::vector<CurveSet> sets;
    std::vector<std::pair<int, double>> stiffness;  // station, expected Ssoil
  };
  // In "range" the sets at 2 (k = 10) and 6 (k = 30) are joined, so station 3 gets 10 + 20 × 1/4 =
  // 15 and station 5 gets 25. The end stations get half their values, 5 and 15. Where two ranges
  // meet, as at station 4 in "two ranges meet", the halves add up to a full 10. A set standing
  // alone keeps its full value, 40.
  const Case cases[] = {
      {"range",
       {linearSet(2, 1, 10), linearSet(6, 0, 30)},
       {{1, 0}, {2, 5}, {3, 15}, {4, 20}, {5, 25}, {6, 15}, {7, 0}}},
      {"second set at the start station ignored",
       {linearSet(2, 1, 10), linearSet(2, 1, 1000), linearSet(6, 0, 30)},
       {{2, 5}, {3, 15}, {6, 15}}},
      {"set on its own", {linearSet(3, 0, 40)}, {{2, 0}, {3, 40}, {4, 0}}},
      {"two ranges meet",
       {linearSet(2, 1, 10), linearSet(4, 1, 10), linearSet(6, 0, 10)},
       {{2, 5}, {3, 10}, {4, 10}, {6, 5}}},
      {"range cut at the tip", {linearSet(8, 1, 10), linearSet(14, 0, 70)}, {{8, 5}, {9, 20}, {10, 15}, {11, 0}}},
      {"set at the tip or below", {linearSet(10, 1, 10), linearSet(12, 0, 10)}, {{10, 0}, {11, 0}}},
  };
  for (const Case& c : cases) {
    WallModel wall = uniformWall(10, 1, 1000);
    wall.curveSets = c.sets;
    applySoilSprings(wall);
    // The wall has stations 0 to 10. In "range cut at the tip" the interpolation stops at station
    // 10, which gets half of 30, and nothing beyond it is set.
    for (const auto& [station, expected] : c.stiffness)
      EXPECT_NEAR(wall.Ssoil[station], expected, 1e-12) << c.name << " station " << station;
  }
}

TEST(SoilSprings, SetsOutOfOrderStopTheBlock) {
  WallModel wall = uniformWall(10, 1, 1000);
  wall.curveSets = {linearSet(6, 1, 10), linearSet(2, 0, 10)};
  // The inner catch checks the exact text and then rethrows, so EXPECT_THROW still sees an
  // ErrorStop.
  EXPECT_THROW(
      {
        try {
          applySoilSprings(wall);
        } catch (const ErrorStop& stop) {
          EXPECT_STREQ(stop.what(), "ERROR STOP -- STATIONS NOT IN ORDER");
          throw;
        }
      },
      ErrorStop);
}

// A wall on linear springs everywhere, loaded at the top.
WallModel springWall(double k) {
  // Joining the sets at 0 and 10 puts a spring of k on every station, with half of k at the two
  // ends.
  WallModel wall = uniformWall(10, 1, 1000);
  wall.curveSets = {linearSet(0, 1, k), linearSet(10, 0, k)};
  wall.Q[0] = 1;
  return wall;
}

TEST(WallIteration, StoppingRules) {
  {
    WallModel wall = springWall(100);
    int monitorLines = 0;
    iterateWall(wall, [&](const WallModel&) { ++monitorLines; });
    // With linear curves the second iteration uses the same lines as the first and repeats its
    // deflections, so the run closes after two iterations and the monitor is called once per
    // iteration.
    EXPECT_EQ(wall.iteration, 2);  // linear curves: the second iteration repeats the first
    EXPECT_EQ(monitorLines, 2);
    EXPECT_EQ(wall.notClosed, 0);
    EXPECT_EQ(wall.offCurves, 0);
    // The first monitor value must equal the final deflection at station 1.
    EXPECT_EQ(wall.monitorW[0], wall.W[1]);
  }
  {
    WallModel wall = springWall(100);
    // A limit of 1e-9 is exceeded at once, so the run ends after one iteration and reports
    // stations over the limit.
    wall.maxDeflection = 1e-9;
    iterateWall(wall, nullptr);
    EXPECT_EQ(wall.iteration, 1);
    EXPECT_GT(wall.overLimit, 0);
  }
  {
    WallModel wall = springWall(100);
    // A negative tolerance can never be met, so the run goes to the cap of 100 iterations and all
    // 11 stations (0 to 10) count as not closed.
    wall.closureTolerance = -1;
    iterateWall(wall, nullptr);
    EXPECT_EQ(wall.iteration, 100);
    EXPECT_EQ(wall.notClosed, 11);
  }
  {
    WallModel wall = springWall(100);
    // A load this large pushes the deflection past the last point of the curves, so one curve is
    // reported as off-curve.
    wall.Q[0] = 1e6;  // far beyond the curves' last point
    iterateWall(wall, nullptr);
    EXPECT_EQ(wall.offCurves, 1);
  }
}

TEST(WallIteration, MomentEiSetsIterateUntilRigidityStopsChanging) {
  WallModel wall = springWall(100);
  MomentEiSet set;
  set.firstStation = 0;
  set.lastStation = 10;
  // The set gives EI 1000 over the whole moment range, so the rigidity update leaves EI unchanged.
  // One more iteration then confirms closure.
  set.moment = {0, 1e9};
  set.rigidity = {1000, 1000};
  wall.momentEiSets.push_back(set);
  int monitorLines = 0;
  iterateWall(wall, [&](const WallModel&) { ++monitorLines; });
  // Closure in 2, rigidity update, closure in 3 with deflections equal to
  // those of the update.
  EXPECT_EQ(wall.iteration, 3);
  EXPECT_EQ(monitorLines, 3);
  EXPECT_EQ(wall.notClosed, 0);
  EXPECT_DOUBLE_EQ(wall.EI[0], 1000);  // the update replaces the halved end value
}

TEST(StationData, RangeRowsDistributeLikeTheTable) {
  struct Row {
    int first, last, mode;
    double value;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::pair<int, double>> expected;
  };
  // Mode 1 keeps a constant value. Mode 2 interpolates up to the next row's value at that row's
  // last station. In "interpolated" the values run from 100 at 0 to 200 at 20, so station 1 gets
  // 105 and station 10 gets 150. The end stations 0 and 20 get half, 50 and 100. Ranges that share
  // a station add their halves, for example 500 + 500 = 1000. A single-station row keeps its full
  // value.
  const Case cases[] = {
      {"constant", {{0, 20, 1, 1000}}, {{0, 500}, {1, 1000}, {19, 1000}, {20, 500}, {21, 0}}},
      {"adjacent ranges share a station", {{0, 20, 1, 1000}, {20, 40, 1, 1000}}, {{20, 1000}, {40, 500}}},
      {"interpolated", {{0, 10, 2, 100}, {10, 20, 1, 200}}, {{0, 50}, {1, 105}, {10, 150}, {19, 195}, {20, 100}}},
      {"end and start of the next",
       {{0, 99, 2, 100}, {5, 10, 2, 200}, {99, 20, 1, 100}},
       {{0, 50}, {5, 150}, {10, 200}, {15, 150}, {20, 50}}},
      {"single station", {{5, 5, 1, 10}}, {{4, 0}, {5, 10}, {6, 0}}},
  };
  for (const Case& c : cases) {
    WallModel wall;
    wall.prepare(40, 1);
    RangeDistributor table(wall, {true, false, false, false, false, false});
    for (const Row& r : c.rows) {
      RangeRow row;
      row.firstStation = r.first;
      row.lastStation = r.last;
      row.mode = r.mode;
      row.values[kEI] = r.value;
      table.add(row, "ROW");
    }
    for (const auto& [station, value] : c.expected)
      EXPECT_DOUBLE_EQ(wall.EI[station], value) << c.name << " station " << station;
  }
}

// The expected values fit station = 10 × 12 / 6 = 20, stiffness = 2 × 30000 / (20 × 8 × 12) =
// 31.25 and load = -1000 / 8 = -125.
TEST(StationData, TiebackSpringAndLoad) {
  TiebackRecord t;
  t.depth = 10;
  t.area = 2;
  t.modulus = 30000;
  t.unbondedLength = 20;
  t.angle = 0;
  t.spacing = 8;
  t.prestress = 1000;
  completeTieback(t, 1, 6, 12, "R8 TIEBACK ROW 1");
  EXPECT_EQ(t.station, 20);
  EXPECT_DOUBLE_EQ(t.tiebackStiffness, 31.25);
  EXPECT_DOUBLE_EQ(t.tiebackLoad, -125);
  t.angle = 15;
  completeTieback(t, 1, 6, 12, "R8 TIEBACK ROW 1");
  // The degree conversion must use this constant. The second check requires a result that differs
  // from one using M_PI.
  EXPECT_DOUBLE_EQ(t.tiebackLoad, -125 * std::cos(15 * 3.1415998935699463 / 180));
  EXPECT_NE(t.tiebackLoad, -125 * std::cos(15 * M_PI / 180));
  TiebackRecord si = t;
  si.angle = 0;
  si.depth = 3;
  completeTieback(si, 2, 0.5, 1, "R8 TIEBACK ROW 1");
  EXPECT_EQ(si.station, 6);
  EXPECT_DOUBLE_EQ(si.tiebackStiffness, 2 * 30000 / (8.0 * 20));
  // A zero spacing must stop the run instead of producing a division result.
  si.spacing = 0;
  EXPECT_THROW(completeTieback(si, 2, 0.5, 1, "R8 TIEBACK ROW 1"), ErrorStop);
}

TEST(StationData, GeneratedCurveIsMirroredIntoThirtyThreePoints) {
  std::array<double, 34> p{}, y{};
  for (int i = 0; i < 34; ++i) {
    p[i] = 100 + i;
    y[i] = 0.01 * (i + 1);
  }
  CurveSet set;
  assembleGeneratedCurve(set, p, y);
  // The 33 points are symmetric about the origin. Points 1 to 17 take input points 34 down to 18
  // with y negated. Points 18 to 33 take input points 2 to 17 with P negated.
  EXPECT_EQ(set.pointCount, 33);
  EXPECT_EQ(set.continuation, 1);
  EXPECT_DOUBLE_EQ(set.curveY[0], -y[33]);  // point 1 from input point 34
  EXPECT_DOUBLE_EQ(set.curveP[0], p[33]);
  EXPECT_DOUBLE_EQ(set.curveY[16], -y[17]);  // point 17 from input point 18
  EXPECT_DOUBLE_EQ(set.curveP[16], p[17]);
  EXPECT_DOUBLE_EQ(set.curveY[17], y[1]);  // point 18 from input point 2
  EXPECT_DOUBLE_EQ(set.curveP[17], -p[1]);
  EXPECT_DOUBLE_EQ(set.curveY[32], y[16]);  // point 33 from input point 17
}

TEST(StationData, RigidityFollowsTheMomentCurvatureCurve) {
  WallModel wall = uniformWall(10, 1, 1);
  MomentEiSet set;
  set.firstStation = 2;
  set.lastStation = 3;
  set.moment = {0, 1000, 1500};
  set.rigidity = {1e4, 1e4, 5e3};
  wall.momentEiSets.push_back(set);
  // Station 2 sits at a curvature of 0.2, and the expected EI is a point where M = EI × 0.2 lies
  // on the curve. EI = 6666.67 gives M = 1333.3, and interpolating between (1000, 1e4) and (1500,
  // 5e3) gives 1e4 - 5e3 × 333.3 / 500 = 6666.7. At zero curvature station 3 takes the first
  // rigidity, 1e4. Station 4 lies outside the set and keeps 1.
  wall.W[1] = 0.2;  // curvature 0.2 at station 2, 0 at station 3
  updateRigidity(wall);
  EXPECT_NEAR(wall.EI[2], 1e4 - 5e3 * 2.0 / 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(wall.EI[3], 1e4);
  EXPECT_DOUBLE_EQ(wall.EI[4], 1);
}

}  // namespace
}  // namespace dorvik
