/*
 * Builds the benchmark wall in two forms from the same constants and helpers: as the text of a
 * project data file, and as station data written straight into a WallModel for the solver. Both
 * forms place kCurveSetCount curve sets at the stations given by curveStation. Each set gets the
 * 17 points of curvePoints, scaled by a resistance that grows with depth below the excavation. The
 * earth pressure comes from pressureAt. The text gives pressure and curve p per unit length, while
 * the model receives them multiplied by the increment length h.
 */
#include "bench/BenchmarkWall.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/solver/WallModel.h"

namespace dorvik::bench {
namespace {

constexpr double kWallLength = 30;
constexpr double kFreeHeight = 10;
constexpr double kRigidity = 20000;
constexpr double kClosureTolerance = 1e-7;

// Deflections of one side of a curve; the curve runs from -0.5 to 0.5.
constexpr double kOffsets[8] = {0.0005, 0.002, 0.006, 0.015, 0.04, 0.1, 0.25, 0.5};

// Soft-clay-like resistance: p/pu = 0.5 (y / y50)^(1/3), at most 1, y50 0.01.
double resistanceShare(double y) { return std::min(1.0, 0.5 * std::cbrt(std::fabs(y) / 0.01)); }

// Puts the sets below the excavation station top, the last one on the bottom station n. With n =
// 300, top = round(10/30·300) = 100; set 0 lands at 100 + round(1·200/60) = 103 and set 59 at 100
// + 200 = 300.
int curveStation(int set, int incrementCount) {
  const int top = static_cast<int>(std::lround(kFreeHeight / kWallLength * incrementCount));
  return top + static_cast<int>(std::lround((set + 1) * double(incrementCount - top) / kCurveSetCount));
}

// Linear in depth below the excavation: at station 103 with h = 0.1 the depth is 0.3, giving 2 +
// 1.8 = 3.8.
double ultimateResistance(double depthBelowExcavation) { return 2 + 6 * depthBelowExcavation; }

// Earth pressure per unit length of wall at a depth.
double pressureAt(double depth) { return depth < kFreeHeight ? 1.2 * depth : 12.0; }

struct Point {
  double y, p;
};
// Orders the points from y = -0.5 up to 0.5 through the origin, so p is positive for negative y
// and negative for positive y. For example, y = 0.04 gives a share of 0.5·cbrt(4) ≈ 0.79, while y
// = 0.1 reaches the cap of 1.
std::vector<Point> curvePoints(double pu) {
  std::vector<Point> points;
  for (int i = 7; i >= 0; --i) points.push_back({-kOffsets[i], pu * resistanceShare(kOffsets[i])});
  points.push_back({0, 0});
  for (int i = 0; i < 8; ++i) points.push_back({kOffsets[i], -pu * resistanceShare(kOffsets[i])});
  return points;
}

// std::to_chars without a format writes the shortest text that reads back to the same double, so h
// = 0.1 appears as 0.1.
std::string number(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string benchmarkProjectText() {
  const int n = kIncrementCount;
  const double h = kWallLength / n;
  std::string t = "Benchmark wall, 300 increments, 60 soft curve sets\r\n";
  t += "3 0\t1\t0\t1\t1 " + std::to_string(kCurveSetCount) + " 1 0 0\r\n";
  t += std::to_string(n) + " " + number(h) + "\t100\t" + number(kClosureTolerance) + "\t" + number(kFreeHeight) +
       "\t1\r\n";
  t += "0\t" + std::to_string(n) + "\t1\t" + number(kRigidity) + "\r\n";
  t += "0\r\n0\r\n";
  // Three pressure points, (0, 0), (10, 12) and (30, 12): pressureAt(10) is already the constant
  // 12, because the test is depth < kFreeHeight.
  t += "3\r\n0\t0\r\n" + number(kFreeHeight) + "\t" + number(pressureAt(kFreeHeight)) + "\r\n" + number(kWallLength) +
       "\t" + number(pressureAt(kWallLength)) + "\r\n";
  for (int k = 0; k < kCurveSetCount; ++k) {
    const int station = curveStation(k, n);
    t += std::to_string(station) + "\t" + std::to_string(kCurvePointCount) + "\t1\t1\r\n";
    for (const Point& pt : curvePoints(ultimateResistance(station * h - kFreeHeight)))
      t += number(pt.y) + "\t" + number(pt.p) + "\r\n";
  }
  t += "0\r\n";
  return t;
}

void buildBenchmarkWall(WallModel& wall, int incrementCount) {
  const int n = incrementCount;
  const double h = kWallLength / n;
  // EI is written for stations 0 to n and Q for 1 to n only after prepare(n, h).
  wall.prepare(n, h);
  wall.maxDeflection = 100;
  wall.closureTolerance = kClosureTolerance;
  for (int s = 0; s <= n; ++s) wall.EI[s] = (s == 0 || s == n) ? kRigidity / 2 : kRigidity;
  // Lumps the pressure over one increment. At s = 50 with h = 0.1 the depth is 5, the pressure 6
  // and Q 0.6; Q[0] is left as prepare set it.
  for (int s = 1; s <= n; ++s) wall.Q[s] = pressureAt(s * h) * h;
  for (int k = 0; k < kCurveSetCount; ++k) {
    CurveSet set;
    set.station = curveStation(k, n);
    set.continuation = 1;
    const auto points = curvePoints(ultimateResistance(set.station * h - kFreeHeight));
    set.pointCount = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      set.curveY[i] = points[i].y;
      // Scaled by h like Q, so the model's curve p is a station force, not a force per length.
      set.curveP[i] = points[i].p * h;
    }
    wall.curveSets.push_back(set);
  }
}

}  // namespace dorvik::bench
