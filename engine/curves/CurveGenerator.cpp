/*
 * Generates the p-y curves of a soil block. It builds the soil profile, echoes it to the report,
 * writes a curve file that lists the external sets first and then one set per curve depth, and
 * returns the curves with the file text. A single CurveGeneration keeps per-layer running state
 * that the criteria update, so curves are made layer by layer from the top and in depth order
 * within each layer. A lower layer's equivalent depth depends on the resistance summed over the
 * layers above it. Each pair goes from its criterion through finishSide to the checks in curveAt,
 * and is then written to both the report and the file.
 */
#include "engine/curves/CurveGenerator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/curves/CurveGeneration.h"
#include "engine/curves/CurveLabels.h"
#include "engine/curves/SoilProfile.h"
#include "engine/output/FieldFormat.h"
#include "engine/output/ReportLines.h"
#include "engine/output/ScratchFile.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// Type 1 and any number not listed print as soft clay, the same default curveAt uses to pick the
// soft-clay criterion.
const char* typeLine(int type) {
  switch (type) {
    case 2:
      return "THE SOIL IS A STIFF CLAY BELOW THE WATER TABLE";
    case 3:
      return "THE SOIL IS A STIFF CLAY ABOVE THE WATER TABLE";
    case 4:
      return "THE SOIL IS A SAND";
    case 5:
      return "THE SOIL IS A SILT";
    case 6:
      return "THE LAYER IS ROCK";
    case 7:
      return "THE LAYER IS WEAK ROCK";
    default:
      return "THE SOIL IS A SOFT CLAY";
  }
}

const std::string kIndent = blanks(6);

// Text that is already as wide as the field, or wider, is returned uncut.
std::string rightAligned(const std::string& text, int width) {
  return text.size() >= static_cast<std::size_t>(width) ? text : blanks(width - static_cast<int>(text.size())) + text;
}

// Depths are printed as freeHeight plus x, so they are measured from the ground surface. An e50 of
// at most 1e-6 prints as dashes.
void writeProfileEcho(std::ostream& report, const SoilProfile& profile, const CurveLabels& labels) {
  report << "\n\n";
  report << kIndent << std::string(50, '*') << "\n";
  report << kIndent << "*        SOIL LAYERS AND STRENGTH DATA           *"
         << "\n";
  report << kIndent << std::string(50, '*') << "\n\n";
  report << kIndent << "X AT THE SURFACE OF EXCAVATION SIDE     = " << fieldF(profile.freeHeight, 10, 2) << " "
         << labels.length << "\n\n";
  report << kIndent << fieldI(static_cast<long long>(profile.layers.size()), 1) << " LAYER(S) OF SOIL\n";
  for (std::size_t k = 0; k < profile.layers.size(); ++k) {
    report << "\n" << kIndent << "LAYER" << fieldI(static_cast<long long>(k + 1), 3) << "\n";
    report << kIndent << typeLine(profile.layers[k].type) << "\n";
  }

  report << "\n" << kIndent << "DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH\n";
  report << kIndent << fieldI(static_cast<long long>(profile.unitWeights.size()), 2) << " POINTS\n\n";
  report << rightAligned("X," + labels.length, 15) << rightAligned("WEIGHT," + labels.unitWeight, 20) << "\n";
  for (const UnitWeightPoint& point : profile.unitWeights)
    report << fieldF(profile.freeHeight + point.x, 15, 4) << fieldD(point.unitWeight, 15, 4) << "\n";

  report << "\n" << kIndent << "DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH\n";
  report << kIndent << fieldI(static_cast<long long>(profile.strengths.size()), 2) << " POINTS\n\n";
  report << rightAligned("X," + labels.length, 15) << rightAligned("S," + labels.stress, 13)
         << rightAligned("PHI,DEGREES", 13) << rightAligned("E50", 15) << "\n";
  for (const StrengthPoint& point : profile.strengths) {
    report << fieldF(profile.freeHeight + point.x, 15, 2) << fieldD(point.cohesion, 13, 4)
           << fieldF(point.frictionDegrees, 13, 3)
           << (point.e50 <= 1.0e-6 ? rightAligned("-----", 15) : fieldD(point.e50, 15, 4)) << "\n";
  }
}

// The "P-Y CURVES DATA" heading is written even when there are no reduction rows.
void writeModificationTable(std::ostream& report, const std::vector<PyModificationRow>& rows) {
  if (!rows.empty()) {
    report << "\n\n" << kIndent << "REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS\n\n";
    report << "      DEPTH     P-FACTOR     Y-FACTOR        \n";
    for (const PyModificationRow& row : rows)
      report << blanks(12) << fieldF(row.depth, 7, 2) << blanks(4) << fieldF(row.pMultiplier, 6, 2) << blanks(6)
             << fieldF(row.yMultiplier, 6, 2) << "\n";
  }
  report << "\n\n" << kIndent << "P-Y CURVES DATA\n";
}

void writeReportField(FieldWriter& rows, const RowStyle& style, double value) {
  switch (style.kind) {
    case 'E':
      return rows.fieldE(value, 20, style.decimals);
    case 'D':
      return rows.fieldD(value, 20, style.decimals);
    default:
      return rows.fieldF(value, 20, style.decimals);
  }
}

// Each side prints its heading when enabled, then its block, its 17 point rows and its warnings,
// and then the multiplier line when the criterion keeps it.
void writeCurveReport(std::ostream& report, const CurvePair& pair) {
  static const char* const kSideHeadings[] = {"AT THE EXCAVATION SIDE", "AT THE BACKFILL SIDE"};
  for (int side = 0; side < 2; ++side) {
    const SideCurve& curve = pair.sides[side];
    if (pair.sideHeadings) report << "\n\n" << blanks(5) << kSideHeadings[side] << "\n";
    report << curve.block;
    std::string text;
    FieldWriter rows(text);
    for (std::size_t i = 0; i < curve.y.size(); ++i) {
      rows.blanks(21);
      writeReportField(rows, pair.rows, curve.y[i]);
      writeReportField(rows, pair.rows, curve.p[i]);
      rows.character('\n');
    }
    rows.flush();
    writeText(report, text);
    report << curve.afterRows;
    if (pair.multiplierLine)
      report << "\n"
             << blanks(21) << " P-Multiplier = " << fieldE(pair.pMultiplier, 10, 3)
             << " Y-Multiplier = " << fieldE(pair.yMultiplier, 10, 3) << "\n";
  }
}

// Values below the smallest magnitude an E10.3 field can show with a
// two-digit exponent are written as zero, so that every field reads back.
double fileValue(double value) { return std::fabs(value) < 1.0e-99 ? 0.0 : value; }

// Each set starts with its depth and 34, the 2×17 point rows that follow. Each row holds the point
// number, then p, then y. kTwoBlanks separates fields with 2 blanks and the others with 1, and
// kPacked puts no blank between p and y.
void writeCurveFileRows(ScratchFile& file, const CurvePair& pair, double depth) {
  std::string& text = file.text();
  appendFreeReal(text, depth);
  text += " 34\n";
  const int separator = pair.fileRows == FileRowStyle::kTwoBlanks ? 2 : 1;
  FieldWriter rows(text);
  for (const SideCurve& curve : pair.sides) {
    for (std::size_t i = 0; i < curve.y.size(); ++i) {
      rows.fieldI(static_cast<long long>(i + 1), 5);
      rows.blanks(separator);
      rows.fieldE(fileValue(curve.p[i]), 10, 3);
      if (pair.fileRows != FileRowStyle::kPacked) rows.blanks(separator);
      rows.fieldE(fileValue(curve.y[i]), 10, 3);
      rows.character('\n');
    }
  }
  rows.flush();
}

}  // namespace

// A 30-wide fixed field with its leading blanks stripped, so for example 12.5 becomes "12.500".
std::string depthText(double value) {
  const std::string text = fieldF(value, 30, 3);
  return text.substr(text.find_first_not_of(' '));
}

CurveGenerationResult generatePyCurves(const SoilBlock& soil, const CurveInput& input, std::ostream& report,
                                       std::ostream& console) {
  // The file is opened before anything is read, so an unwritable working folder stops the run
  // first.
  ScratchFile file(input.curveFilePath);
  if (!file.isOpen()) throw ErrorStop("ERROR STOP -- THE GENERATED P-Y CURVES CANNOT BE WRITTEN TO THE WORKING FOLDER");
  console << " READ SOIL DATA....\n";

  if (soil.freeHeight < 0) throw ErrorStop("ERROR STOP -- NEGATIVE FREE HEIGHT OF WALL");
  const CurveLabels labels = curveLabelsFor(input.unitSystem);
  // This is (count+2) increments. For example, 40 increments of 0.5 give 21.
  const double depthLimit = 2 * input.incrementLength + input.incrementCount * input.incrementLength;
  const SoilProfile profile = buildSoilProfile(soil, input.unitSystem, depthLimit);
  writeProfileEcho(report, profile, labels);
  // The width is required only when curves will be generated, which keeps B positive for the
  // divisions by B in the criteria.
  if (profile.curveCount() > 0 && !(soil.pyWidth > 0))
    throw ErrorStop("ERROR STOP -- THE WIDTH FOR SOIL RESISTANCE, WP, MUST BE POSITIVE TO GENERATE P-Y CURVES");

  CurveGenerationResult result;
  // The set count comes first and includes both the external sets and the generated curves.
  result.setCount = static_cast<int>(input.externalSets.size()) + profile.curveCount();
  file << result.setCount << "\n";
  for (const ExternalCurveSet& set : input.externalSets) {
    // An external set whose y and p lists differ in length writes only the shorter number of
    // points.
    const std::size_t count = std::min(set.y.size(), set.p.size());
    file << set.station << " " << count << "\n";
    for (std::size_t i = 0; i < count; ++i)
      file << (i + 1) << " " << freeReal(set.p[i]) << " " << freeReal(set.y[i]) << "\n";
  }

  writeModificationTable(report, input.modifications);

  CurveGeneration generation(soil, input, profile, report, console);
  for (std::size_t k = 0; k < profile.layers.size(); ++k) {
    const CurveLayer& layer = profile.layers[k];
    for (std::size_t c = 0; c < layer.curveDepths.size(); ++c) {
      CurveSite site;
      site.layer = static_cast<int>(k);
      site.index = static_cast<int>(c);
      site.count = static_cast<int>(layer.curveDepths.size());
      site.x = layer.curveDepths[c];
      const CurvePair pair = generation.curveAt(site);
      // The file and the returned curve use the depth below the ground surface, that is, the free
      // height plus x.
      const double depth = profile.freeHeight + site.x;
      writeCurveReport(report, pair);
      writeCurveFileRows(file, pair, depth);

      GeneratedCurve curve;
      curve.depth = depth;
      curve.layer = site.layer + 1;
      for (std::size_t i = 0; i < 17; ++i) {
        curve.excavationSide[i] = {pair.sides[0].y[i], pair.sides[0].p[i]};
        curve.backfillSide[i] = {pair.sides[1].y[i], pair.sides[1].p[i]};
      }
      result.curves.push_back(curve);
    }
  }
  // Closing is checked, because a write failure may show only at close. The text is kept only when
  // the whole file was written.
  if (!file.close())
    throw ErrorStop("ERROR STOP -- THE GENERATED P-Y CURVES COULD NOT BE WRITTEN COMPLETELY TO THE WORKING FOLDER");
  result.fileText = file.takeText();
  return result;
}

// widthRatio_ is never below 1, and it is 1 when the width is not positive. For example, active
// and p-y widths of 1 each give 1, which is treated as a continuous wall. Widths of 3 and 1 give
// 3, which is not.
CurveGeneration::CurveGeneration(const SoilBlock& soil, const CurveInput& input, const SoilProfile& profile,
                                 std::ostream& report, std::ostream& console)
    : profile_(profile),
      report_(report),
      console_(console),
      lookup_(profile, console, report),
      multipliers_(input.modifications, profile.freeHeight, soil.activeWidth, soil.pyWidth),
      labels_(curveLabelsFor(input.unitSystem)),
      H_(profile.freeHeight),
      B_(soil.pyWidth),
      widthRatio_(soil.pyWidth > 0 ? std::max(1.0, soil.activeWidth / soil.pyWidth) : 1.0),
      stress_(input.backfillStressAtExcavation),
      layers_(profile.layers.size()) {}

// The multipliers are looked up at H+x, the depth below the ground surface.
CurvePair CurveGeneration::newPair(RowStyle rows, FileRowStyle fileRows, double x) const {
  CurvePair pair;
  pair.rows = rows;
  pair.fileRows = fileRows;
  pair.pMultiplier = multipliers_.pMultiplier(H_ + x);
  pair.yMultiplier = multipliers_.yMultiplier(H_ + x);
  return pair;
}

// Types 2 to 7 choose their criterion, and any other type gets soft clay. Every point is then
// checked to be finite. Magnitudes from 9.9995e98 upward are refused, since E10.3 would round them
// to 1.000e99 and need a three-digit exponent.
CurvePair CurveGeneration::curveAt(const CurveSite& site) {
  CurvePair pair;
  switch (profile_.layers[site.layer].type) {
    case 2:
      pair = stiffClayWithFreeWater(site);
      break;
    case 3:
      pair = stiffClayWithoutFreeWater(site);
      break;
    case 4:
      pair = sand(site);
      break;
    case 5:
      pair = silt(site);
      break;
    case 6:
      pair = strongRock(site);
      break;
    case 7:
      pair = weakRock(site);
      break;
    default:
      pair = softClay(site);
      break;
  }
  for (const SideCurve& side : pair.sides)
    for (std::size_t i = 0; i < side.y.size(); ++i) {
      requireFinite(site, {side.y[i], side.p[i]});
      if (std::fabs(side.y[i]) >= 9.9995e98 || std::fabs(side.p[i]) >= 9.9995e98)
        stopForLayer(site, "A P-Y CURVE VALUE IS TOO LARGE FOR THE CURVE FILE");
    }
  requireFinite(site, {pair.pMultiplier, pair.yMultiplier});
  return pair;
}

// Layers below the first shift the depth by their top onto the equivalent top. For example, x0=12,
// top=10 and equivalentTop=7 give 9.
double CurveGeneration::formulaDepth(const CurveSite& site, double x0) const {
  if (site.layer == 0) return x0;
  return x0 - profile_.layers[site.layer].top + layers_[site.layer].equivalentTop;
}

// This sums the excavation-side resistance that layers 0 to layer−1 have accumulated so far, so
// those layers must already have their curves made.
double CurveGeneration::resistanceAbove(int layer) const {
  double sum = 0;
  for (int k = 0; k < layer; ++k) sum += layers_[k].resistanceSum;
  return sum;
}

// For example, with pm=0.5, p=100 and shift=20, the excavation side gets 30 and the backfill side
// gets 70. y is only scaled.
void CurveGeneration::finishSide(SideCurve& side, int sideIndex, double pm, double ym, double shift) {
  const double signedShift = sideIndex == 0 ? -shift : shift;
  for (std::size_t i = 0; i < side.y.size(); ++i) {
    side.p[i] = pm * side.p[i] + signedShift;
    side.y[i] = ym * side.y[i];
  }
}

// Any NaN or infinity stops the run with the layer and its depth below the ground surface.
void CurveGeneration::requireFinite(const CurveSite& site, std::initializer_list<double> values) const {
  for (double value : values)
    if (!std::isfinite(value))
      throw ErrorStop("ERROR STOP -- THE P-Y CURVE AT DEPTH " + depthText(H_ + site.x) + " OF LAYER " +
                      std::to_string(site.layer + 1) + " CANNOT BE COMPUTED FROM ITS SOIL DATA");
}

void CurveGeneration::stopForLayer(const CurveSite& site, const std::string& what) const {
  throw ErrorStop("ERROR STOP -- " + what + " IN LAYER " + std::to_string(site.layer + 1) +
                  " OF THE P-Y CURVES AT DEPTH " + depthText(H_ + site.x));
}

// The point heading puts the unit labels after "Y," and "P,".
std::string CurveGeneration::pointHeading() const {
  return blanks(37) + "Y," + labels_.length + blanks(13) + "P," + labels_.forcePerLength + "\n";
}

}  // namespace dorvik
