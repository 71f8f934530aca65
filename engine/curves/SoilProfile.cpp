/*
 * Turns the input soil layers into a SoilProfile measured in x below the excavation level; the
 * layer bottoms in the input are depths from the top of the wall. buildSoilProfile drops or trims
 * what lies above the free height H and stacks the remaining layers from x = 0. It records two
 * unit-weight points and two strength points per layer, then cuts the strength and layer lists at
 * depthLimit. After the cut it converts friction to radians and places each layer's curve depths.
 * The unit-weight table is not cut, and buoyant points are appended when it ends above the last
 * strength point.
 */
#include "engine/curves/SoilProfile.h"

#include <algorithm>
#include <cmath>

#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

constexpr int kMaxCurveLayers = 10;
constexpr double kDegreesToRadians = 3.1416 / 180.0;

// Maps one input row to a strength point; frictionAngle is left for the pass after the layer loop.
StrengthPoint strengthPoint(double x, const std::array<double, 6>& row) {
  StrengthPoint point;
  point.x = x;
  point.cohesion = row[kCohesion];
  point.frictionDegrees = row[kFrictionAngle];
  point.e50 = row[kE50];
  point.unitFactor = 1.0;
  point.sixthValue = row[kPressureCoefficient];
  return point;
}

// Column-wise linear interpolation: fraction 0 gives the top row, 1 the bottom row.
std::array<double, 6> interpolatedRow(const std::array<double, 6>& top, const std::array<double, 6>& bottom,
                                      double fraction) {
  std::array<double, 6> row{};
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = top[i] + fraction * (bottom[i] - top[i]);
  return row;
}

}  // namespace

int SoilProfile::curveCount() const {
  int count = 0;
  for (const CurveLayer& layer : layers) count += static_cast<int>(layer.curveDepths.size());
  return count;
}

std::vector<double> curveDepthsOf(double top, double bottom, double offset) {
  const double thickness = bottom - top;
  // Example: top 0, bottom 8 and offset 0.1 give 0.1, 2, 4, 6 and 7.9; a layer 0.15 thick gives
  // only its middle.
  if (thickness < 2 * offset) return {top + thickness / 2};
  return {top + offset, top + thickness / 4, top + thickness / 2, top + 3 * thickness / 4, bottom - offset};
}

SoilProfile buildSoilProfile(const SoilBlock& soil, int unitSystem, double depthLimit) {
  SoilProfile profile;
  const double H = soil.freeHeight;
  profile.freeHeight = H;
  // Unit system 2 selects the SI water weight and curve offset; any other value selects the other
  // pair.
  profile.waterUnitWeight = unitSystem == 2 ? 9.81 : 0.036;
  profile.curveOffset = unitSystem == 2 ? 0.01 : 0.1;
  const double waterTable = soil.waterDepthBackfill;
  // Relative tolerance, at least 1e-9, for comparing depths with the water table; in the lambdas H
  // + x turns x back into depth from the wall top.
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(waterTable));
  const auto belowWaterTable = [&](double x) { return H + x > waterTable + tolerance; };
  const auto atWaterTable = [&](double x) { return std::fabs(H + x - waterTable) <= tolerance; };
  const double cutDepth = depthLimit - H;  // as x

  // Sentinel meaning no layer has reached the strength cut yet; only the first layer whose bottom
  // passes cutDepth sets it.
  std::size_t keptLayers = static_cast<std::size_t>(-1);
  double previousBottom = 0;
  double runningTop = 0;
  for (const SoilLayer& input : soil.layers) {
    const double inputTop = previousBottom;
    const double inputBottom = input.bottomDepth;
    if (!(inputBottom - inputTop > 0)) break;  // a layer without thickness ends the list
    previousBottom = inputBottom;
    // A layer wholly above H still advances previousBottom but adds nothing, and a straddling
    // layer keeps only its part below H. Example: H = 5 and bottoms 3, 8, 12 give x 0..3 and 3..7.
    if (inputBottom <= H) continue;
    const double thickness = inputTop < H ? inputBottom - H : inputBottom - inputTop;

    CurveLayer layer;
    layer.type = input.type;
    layer.top = runningTop;
    layer.bottom = runningTop + thickness;
    layer.modulus = input.top[kModulusK];
    runningTop = layer.bottom;

    // Unit weights: the top-row value at both points, buoyant below the water table.
    const double gamma = input.top[kUnitWeight];
    UnitWeightPoint top{layer.top, gamma};
    UnitWeightPoint bottom{layer.bottom, gamma};
    const bool hasPrevious = !profile.unitWeights.empty();
    // A top exactly at the water table is made buoyant only when the previous last point sits
    // there too, so the step from dry to buoyant weight falls at that boundary.
    if (belowWaterTable(top.x) || (atWaterTable(top.x) && hasPrevious && atWaterTable(profile.unitWeights.back().x)))
      top.unitWeight -= profile.waterUnitWeight;
    if (belowWaterTable(bottom.x)) bottom.unitWeight -= profile.waterUnitWeight;
    // When the previous layer's pair was ended at the water table, this layer's top point moves up
    // to it, so the table keeps no gap.
    if (hasPrevious && top.x > profile.unitWeights.back().x) top.x = profile.unitWeights.back().x;
    const double waterX = waterTable - H;
    // A water table strictly inside the layer ends the layer's pair at the water table, with the
    // dry weight.
    if (layer.top < waterX - tolerance && waterX + tolerance < layer.bottom) bottom = {waterX, gamma};
    profile.unitWeights.push_back(top);
    profile.unitWeights.push_back(bottom);

    // Strength: top row at the top, bottom row at the bottom, cut two
    // increments below the tip with the bottom values interpolated there.
    std::array<double, 6> bottomRow = input.bottom;
    // runningTop is already advanced, so trimming this layer's bottom does not shift later layers;
    // those are still read and later dropped by the resize.
    if (layer.bottom > cutDepth && keptLayers == static_cast<std::size_t>(-1)) {
      if (layer.top < cutDepth) {
        // Example: layer 3..7 with cutDepth 5.5 gives fraction 0.625, so each bottom value becomes
        // top + 0.625 * (bottom - top).
        bottomRow = interpolatedRow(input.top, input.bottom, (cutDepth - layer.top) / (layer.bottom - layer.top));
        layer.bottom = cutDepth;
        keptLayers = profile.layers.size() + 1;
      } else {
        keptLayers = profile.layers.size();  // nothing of it lies above the cut
      }
    }
    profile.strengths.push_back(strengthPoint(layer.top, input.top));
    profile.strengths.push_back(strengthPoint(layer.bottom, bottomRow));
    profile.layers.push_back(layer);
  }
  if (keptLayers < profile.layers.size()) {
    profile.layers.resize(keptLayers);
    profile.strengths.resize(2 * keptLayers);
  }
  // The limit applies to the layers kept after the cut.
  if (profile.layers.size() > kMaxCurveLayers) throw storageExceeded();
  // Each strength point gets its radians from the given degrees here, after the cut.
  for (StrengthPoint& point : profile.strengths) point.frictionAngle = point.frictionDegrees * kDegreesToRadians;
  for (CurveLayer& layer : profile.layers)
    layer.curveDepths = curveDepthsOf(layer.top, layer.bottom, profile.curveOffset);

  // When the unit weights end above the last strength point, the last weight made buoyant is
  // extended from that x down to the end of the strength table.
  if (!profile.unitWeights.empty() && !profile.strengths.empty() &&
      profile.unitWeights.back().x < profile.strengths.back().x) {
    const double buoyant = profile.unitWeights.back().unitWeight - profile.waterUnitWeight;
    const double lastX = profile.unitWeights.back().x;
    profile.unitWeights.push_back({lastX, buoyant});
    profile.unitWeights.push_back({profile.strengths.back().x, buoyant});
  }
  return profile;
}

}  // namespace dorvik
