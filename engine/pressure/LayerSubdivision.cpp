/*
 * Builds the subdivided layer list: input layers are copied top down, with tops taken from the
 * summed thicknesses and the active-pressure factor as modifier. Any layer that has the excavation
 * level or the backfill water table strictly inside it is cut at that depth. The layers that then
 * start at those depths are recorded, and overflow is flagged past kMaxSubdividedLayers.
 */
#include "engine/pressure/LayerSubdivision.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dorvik {
namespace {

// One entry beyond the limit is kept, so an overflowing list holds 21 layers.
constexpr std::size_t kLayerEntries = kMaxSubdividedLayers + 1;

}  // namespace

SubdividedLayers subdivideLayers(const std::vector<PressureLayer>& input, double freeHeight, double waterDepthBackfill,
                                 double activePressureFactor) {
  const double tol = kDepthTolerance;
  // The distinct special depths in ascending order.
  double special[3] = {freeHeight, waterDepthBackfill, freeHeight};
  const std::pair<int, int> swaps[] = {{0, 1}, {0, 2}, {1, 2}};
  // freeHeight is listed twice, and three compare-swaps sort the three values ascending.
  for (const auto& [a, b] : swaps)
    if (special[a] > special[b]) std::swap(special[a], special[b]);
  int specialCount = 3;
  const bool firstPair = std::fabs(special[0] - special[1]) < tol;
  const bool secondPair = std::fabs(special[1] - special[2]) < tol;
  if (firstPair) --specialCount;
  if (secondPair) --specialCount;
  // With H below DWB the sorted {H, H, DWB} collapses to {H, DWB}, count 2; with H = DWB the count
  // drops to 1.
  if (firstPair) special[1] = special[2];

  SubdividedLayers result;
  std::vector<PressureLayer>& out = result.layers;
  int k = 0;
  // Depths at the surface need no cut, so the first one is skipped.
  if (std::fabs(special[0]) < tol) k = 1;  // a special depth at the surface splits nothing
  bool done = k >= specialCount;
  double nextTop = 0.0;

  for (std::size_t j = 0; j < input.size() && input[j].thickness > 0.0; ++j) {
    PressureLayer layer = input[j];
    layer.top = nextTop;
    layer.modifier = activePressureFactor;
    out.push_back(layer);
    const double zb = out.back().top + out.back().thickness;
    while (!done) {
      // A depth at the layer bottom within tolerance is snapped to it and moves on without a cut.
      if (std::fabs(zb - special[k]) < tol) {
        special[k] = zb;
      } else if (special[k] >= zb) {
        break;  // the special depth lies deeper: next input layer
      } else {
        // The special depth lies inside the layer: cut it there.
        PressureLayer lower = out.back();
        out.back().thickness = special[k] - out.back().top;
        lower.thickness = zb - special[k];
        lower.top = special[k];
        // The loop keeps the same zb, so a second depth inside the lower part cuts it again.
        out.push_back(lower);
        if (out.size() > kLayerEntries) {
          out.resize(kLayerEntries);
          result.overflow = true;
          break;
        }
      }
      if (k < specialCount - 1)
        ++k;
      else
        done = true;
    }
    if (result.overflow) break;
    nextTop = zb;
    // Stops when the list is full but further positive-thickness input layers remain.
    if (out.size() >= kLayerEntries && j + 1 < input.size() && input[j + 1].thickness > 0.0) {
      result.overflow = true;
      break;
    }
  }
  if (out.size() > static_cast<std::size_t>(kMaxSubdividedLayers)) result.overflow = true;
  result.bottom = out.empty() ? 0.0 : out.back().top + out.back().thickness;

  for (std::size_t i = 0; i < out.size(); ++i) {
    // Matching is by layer top only, so a depth at or below the bottom of all layers leaves the
    // index at 0.
    if (std::fabs(out[i].top - freeHeight) <= tol) result.excavationLayer = static_cast<int>(i) + 1;
    if (std::fabs(out[i].top - waterDepthBackfill) <= tol) result.waterTableLayer = static_cast<int>(i) + 1;
  }
  return result;
}

}  // namespace dorvik
