#pragma once
// What the p-y curve generation of one problem block needs, and what it
// hands back besides the curve file "SOILDATA" and the report sections.
#include <array>
#include <string>
#include <vector>

#include "engine/input/SoilBlock.h"

namespace dorvik {

// One row of the p-y modification table: depth below the top of the wall
// and the multipliers applied to p and y of every generated curve there.
struct PyModificationRow {
  double depth = 0;
  double pMultiplier = 1;
  double yMultiplier = 1;
};

// A user-specified curve set as handed to the curve step: its station, and
// its points with the set's multipliers already applied (y.size() == p.size()
// is the point count).
struct ExternalCurveSet {
  int station = 0;
  std::vector<double> y;
  std::vector<double> p;
};

struct CurveInput {
  int unitSystem = 1;          // 1 English, 2 SI, 3 generic
  double incrementLength = 0;  // h
  int incrementCount = 0;      // the wall length is incrementCount * incrementLength
  std::vector<PyModificationRow> modifications;
  std::vector<ExternalCurveSet> externalSets;
  double lastNetPressure = 0;  // net pressure of the deepest earth-pressure point (kept for reference)
  // Effective vertical stress at the excavation level on the backfill side,
  // left by the earth-pressure step; the active shift of the criteria uses it.
  double backfillStressAtExcavation = 0;
  // Where the curve file is written; relative names resolve against the
  // current directory.
  std::string curveFilePath = "SOILDATA";
};

// One point of a generated curve: deflection y and soil resistance p per
// unit length of wall, multipliers and active shift applied.
struct CurvePoint {
  double y = 0;
  double p = 0;
};

// A generated curve as written to the curve file: depth below the top of the
// wall, 17 points for the excavation side and 17 for the backfill side.
struct GeneratedCurve {
  double depth = 0;
  int layer = 0;  // curve-generation layer, counted from 1
  std::array<CurvePoint, 17> excavationSide{};
  std::array<CurvePoint, 17> backfillSide{};
};

struct CurveGenerationResult {
  int setCount = 0;  // the count written on line 1 of the curve file
  std::vector<GeneratedCurve> curves;
  std::string fileText;  // what the curve file holds
};

}  // namespace dorvik
