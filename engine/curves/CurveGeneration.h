#pragma once
// Working state of one curve generation and the criteria of the seven soil
// types (defined in ClayCurves.cpp, SandSiltCurves.cpp and RockCurves.cpp).
#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/curves/CurveInput.h"
#include "engine/curves/CurveLabels.h"
#include "engine/curves/Multipliers.h"
#include "engine/curves/SoilLookup.h"
#include "engine/curves/SoilProfile.h"

namespace dorvik {

// Where a curve lies: its layer (0-based) and its place among the layer's curves.
struct CurveSite {
  int layer = 0;
  int index = 0;  // 0 = the layer's first curve
  int count = 0;
  double x = 0;  // depth below the excavation level
  bool first() const { return index == 0; }
  bool last() const { return index == count - 1; }
};

// Report rows (21 blanks, then y and p in fields of 20) and curve-file rows
// (point number in 5 columns, then p and y in E10.3 fields).
struct RowStyle {
  char kind = 'F';  // F, E or D
  int decimals = 3;
};
enum class FileRowStyle { kOneBlank, kTwoBlanks, kPacked };

// One side of a curve as the criterion gives it.
struct SideCurve {
  std::string block;  // the criterion's heading, units and value lines
  std::array<double, 17> y{};
  std::array<double, 17> p{};
  std::string afterRows;  // warnings printed after the 17 rows
};

struct CurvePair {
  std::array<SideCurve, 2> sides;  // excavation side, backfill side
  bool sideHeadings = true;
  bool multiplierLine = true;
  RowStyle rows;
  FileRowStyle fileRows = FileRowStyle::kOneBlank;
  double pMultiplier = 1;
  double yMultiplier = 1;
};

// The equivalent-depth method keeps, per layer, what its curves accumulate.
struct LayerState {
  double resistanceSum = 0;  // SUMF
  double equivalentTop = 0;  // XR
  double previousX = 0;
  double previousResistance = 0;
  double cohesionIntegral = 0;  // stiff clay with free water: running average of c
  double previousCohesion = 0;
};

class CurveGeneration {
 public:
  CurveGeneration(const SoilBlock& soil, const CurveInput& input, const SoilProfile& profile, std::ostream& report,
                  std::ostream& console);

  CurvePair curveAt(const CurveSite& site);

 private:
  // A curve pair at depth x below the excavation level, with the report row
  // and file row layouts of its criterion and the multipliers of its depth.
  CurvePair newPair(RowStyle rows, FileRowStyle fileRows, double x) const;
  CurvePair softClay(const CurveSite& site);
  CurvePair stiffClayWithFreeWater(const CurveSite& site);
  CurvePair stiffClayWithoutFreeWater(const CurveSite& site);
  CurvePair sand(const CurveSite& site);
  CurvePair silt(const CurveSite& site);
  CurvePair strongRock(const CurveSite& site);
  CurvePair weakRock(const CurveSite& site);

  // Depth in the resistance formulas for a side depth x0 (equivalent depth
  // for layers below the first).
  double formulaDepth(const CurveSite& site, double x0) const;
  // Sum of the resistance of all layers above `layer`.
  double resistanceAbove(int layer) const;
  bool continuousWall() const { return widthRatio_ < 1.1; }
  double sideDepth(const CurveSite& site, int side) const { return side == 0 ? site.x : H_ + site.x; }
  // Turns the criterion's points of a side into the curve's points: p times
  // the p-multiplier, minus the shift on the excavation side and plus it on
  // the backfill side; y times the y-multiplier.
  static void finishSide(SideCurve& side, int sideIndex, double pm, double ym, double shift);
  void requireFinite(const CurveSite& site, std::initializer_list<double> values) const;
  [[noreturn]] void stopForLayer(const CurveSite& site, const std::string& what) const;
  std::string pointHeading() const;

  const SoilProfile& profile_;
  std::ostream& report_;
  std::ostream& console_;
  SoilLookup lookup_;
  CurveMultipliers multipliers_;
  CurveLabels labels_;
  double H_;
  double B_;
  double widthRatio_;  // WAWP
  double stress_;      // SIGV(LP)
  std::vector<LayerState> layers_;
};

// Text of a depth for messages: fixed point, three decimals, no padding.
std::string depthText(double value);

}  // namespace dorvik
