/*
 * Answers depth lookups against a SoilProfile held by reference, with depth x measured below the
 * excavation level. The unit weight is averaged from x = 0 down to x by trapezoid integration.
 * Strength values come from linear interpolation between the strength points, and a layer's mean
 * cohesion averages its top value with the value at x. A strength lookup past the table stops the
 * run after a console warning for cohesion and friction, while e50 and the sixth value fall back
 * to the last point. Free functions interpolate the fixed stiff-clay and sand coefficient tables
 * by x/B.
 */
#include "engine/curves/SoilLookup.h"

#include <cmath>
#include <string>

#include "engine/output/FieldFormat.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// The coefficient tables are single-precision constants.
constexpr float kAsDepth[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
constexpr float kAs[] = {0.223f, 0.46f, 0.55f, 0.59f, 0.60f, 0.60f};
constexpr float kSandDepth[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f};
constexpr float kSandA[] = {2.83f, 2.48f, 2.11f, 1.76f, 1.48f, 1.23f, 1.06f, 0.90f, 0.88f, 0.88f};
constexpr float kSandB[] = {2.14f, 1.83f, 1.54f, 1.27f, 1.05f, 0.86f, 0.71f, 0.53f, 0.50f, 0.50f};

// Linear interpolation on a table, the end segments continued beyond it.
template <std::size_t N>
double tableValue(const float (&depths)[N], const float (&values)[N], double at) {
  // Picks the segment [i-1, i] at the first point at or past `at`, capped at the last segment so
  // values outside the table extend the end lines. Example: kAs at 0.5 uses 0..1 and gives 0.223 +
  // 0.5 * 0.237 = 0.3415; at 7 it uses 4..5, whose equal values give 0.60.
  std::size_t i = 1;
  while (i + 1 < N && at > depths[i]) ++i;
  const double x0 = depths[i - 1], x1 = depths[i];
  const double v0 = values[i - 1], v1 = values[i];
  return v0 + (at - x0) * (v1 - v0) / (x1 - x0);
}

// A value below 1e-20, zero or negative included, counts as missing and the other value is
// returned; otherwise the mean is returned.
double meanOrOther(double a, double b) {
  if (a < 1e-20) return b;
  if (b < 1e-20) return a;
  return (a + b) / 2;
}

}  // namespace

double stiffClayAs(double xOverB) { return tableValue(kAsDepth, kAs, xOverB); }
double sandFactorA(double xOverB) { return tableValue(kSandDepth, kSandA, xOverB); }
double sandFactorB(double xOverB) { return tableValue(kSandDepth, kSandB, xOverB); }

double SoilLookup::averageUnitWeight(double x) const {
  const auto& table = profile_.unitWeights;
  // Above the excavation level there is no weight to average.
  if (x < 0) return 0;
  if (table.empty()) throw ErrorStop("ERROR STOP -- NO UNIT WEIGHTS BELOW THE EXCAVATION LEVEL");
  // At x = 0 the average is a point value: the first positive weight in the table, or the last
  // entry when none is positive.
  if (x < 1e-6) {
    for (const UnitWeightPoint& point : table)
      if (point.unitWeight > 0) return point.unitWeight;
    return table.back().unitWeight;
  }
  // Integrates the piecewise-linear weight from the first point to x and divides by x. Example:
  // points (0,100), (10,100), (10,60), (20,60) and x = 15 give 1000 + 5 * 60 = 1300, so 86.7.
  double integral = 0;
  for (std::size_t i = 1; i < table.size(); ++i) {
    const UnitWeightPoint& start = table[i - 1];
    const UnitWeightPoint& end = table[i];
    const double length = end.x - start.x;
    if (length < 1e-6) continue;  // a step adds nothing
    if (x <= end.x) {
      const double atX = start.unitWeight + (x - start.x) * (end.unitWeight - start.unitWeight) / length;
      integral += (x - start.x) * (start.unitWeight + atX) / 2;
      return integral / x;
    }
    integral += length * (start.unitWeight + end.unitWeight) / 2;
  }
  // Reached only when x lies past the last point of the table.
  throw ErrorStop("ERROR STOP -- THE VALUE OF X = " + freeReal(x) + " IS BEYOND THE EXTENT OF THE UNIT WEIGHT TABLE");
}

void SoilLookup::warnBeyondStrength(double x, const char* curveName, const char* beyondText) const {
  for (int repeat = 0; repeat < 2; ++repeat) {
    console_ << "**** WARNING ****\n";
    console_ << "THE VALUE OF X =" << fieldD(x, 9, 1) << beyondText << "\n";
    console_ << curveName << "\n";
  }
}

double SoilLookup::strengthValue(double x, Value value) const {
  const auto& table = profile_.strengths;
  const auto pick = [value](const StrengthPoint& point) {
    switch (value) {
      case Value::kCohesion:
        return point.cohesion;
      case Value::kFriction:
        return point.frictionAngle;
      case Value::kE50:
        return point.e50;
      case Value::kSixth:
        return point.sixthValue;
    }
    return 0.0;
  };
  // Stops at the first point at or below x; i starts at 1 so table[i - 1] exists, and past the
  // last point i equals the size.
  std::size_t i = 1;
  while (i < table.size() && x > table[i].x) ++i;
  // Past the table, or with fewer than two points, cohesion and friction write the console warning
  // and stop; e50 and the sixth value take the last point, or 0 for an empty table.
  if (table.size() < 2 || i >= table.size()) {
    switch (value) {
      case Value::kCohesion:
        warnBeyondStrength(x, "THE INPUT STRENGTH CURVE", "IS BEYOND THE EXTENT OF");
        throw ErrorStop("ERROR STOP -- THE VALUE OF X = " + freeReal(x) +
                        " IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE");
      case Value::kFriction:
        warnBeyondStrength(x, "THE INPUT PHI CURVE", " IS BEYOND THE EXTENT OF");
        throw ErrorStop("ERROR STOP -- THE VALUE OF X = " + freeReal(x) +
                        " IS BEYOND THE EXTENT OF THE INPUT PHI CURVE");
      default:
        return table.empty() ? 0.0 : pick(table.back());
    }
  }
  const StrengthPoint& point = table[i];
  // At a layer boundary the bottom of the upper layer and the top of the lower one share x; the
  // loop stops on the upper one, so table[i + 1] is the lower.
  if (x == point.x) {
    if (i + 1 < table.size() && table[i + 1].x == point.x) {
      const StrengthPoint& below = table[i + 1];
      // Cohesion takes the lower layer's value unless it is below 1e-20; the other values average
      // both sides through meanOrOther.
      if (value == Value::kCohesion) return below.cohesion < 1e-20 ? point.cohesion : below.cohesion;
      return meanOrOther(pick(point), pick(below));
    }
    return pick(point);
  }
  const StrengthPoint& above = table[i - 1];
  // Between points, and for x before the first point, the value lies on the line through table[i -
  // 1] and table[i].
  return pick(above) + (x - above.x) * (pick(point) - pick(above)) / (point.x - above.x);
}

double SoilLookup::cohesion(double x) const { return strengthValue(x, Value::kCohesion); }
double SoilLookup::frictionAngle(double x) const { return strengthValue(x, Value::kFriction); }
double SoilLookup::e50(double x) const { return strengthValue(x, Value::kE50); }
double SoilLookup::sixthValue(double x) const { return strengthValue(x, Value::kSixth); }

double SoilLookup::averageCohesion(double x, int layer) const {
  const auto& table = profile_.strengths;
  // Each layer owns two strength points, top then bottom, so layer k starts at index 2k.
  const std::size_t topIndex = 2 * static_cast<std::size_t>(layer);
  // An empty table, a layer without both its points, or x above the first point gives 0.
  if (table.empty() || topIndex + 1 >= table.size() || x < table.front().x) return 0;
  const StrengthPoint& top = table[topIndex];
  const StrengthPoint& bottom = table[topIndex + 1];
  // At or above the layer top there is nothing to average, so the point value is returned.
  if (x - top.x < 1e-5) return cohesion(x);
  // Past the table the warning goes to the report and the layer's line is extended instead of
  // stopping.
  if (x > table.back().x) {
    report_ << "**** WARNING ****\n";
    report_ << "THE VALUE OF X =" << fieldE(x, 9, 2) << "IS BEYOND THE EXTENT OF THE\n";
    report_ << "INPUT CURVE FOR STRENGTH\n";
  }
  if (bottom.x - top.x < 1e-6) return 0;
  // Example: top cohesion 50 at x = 0, bottom 100 at x = 10, x = 4 give atX = 70 and a result of
  // (70 + 50) / 2 = 60.
  const double atX = top.cohesion + (x - top.x) * (bottom.cohesion - top.cohesion) / (bottom.x - top.x);
  return (atX + top.cohesion) / 2;
}

}  // namespace dorvik
