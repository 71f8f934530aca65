/*
 * Exercises subdivideLayers, which takes the input layers with their thicknesses, an excavation
 * depth H, a backfill water depth and a factor. It cuts the profile at H and at the water table
 * and sets each layer's top. It also returns the 1-based index of the layer starting at H and of
 * the layer starting at the water table, with 0 when no layer starts there. When the result holds
 * more than twenty layers, it raises an overflow flag but still returns every layer.
 */
#include "engine/pressure/LayerSubdivision.h"

#include <gtest/gtest.h>

#include <vector>

namespace dorvik {
namespace {

// Only thickness, unit weight, friction angle and the drained flag are set; tops are left for the
// subdivision to fill in.
PressureLayer inputLayer(double thickness, double unitWeight = 0.07) {
  PressureLayer layer;
  layer.thickness = thickness;
  layer.unitWeight = unitWeight;
  layer.frictionAngle = 30.0;
  layer.drained = true;
  return layer;
}

std::vector<double> tops(const SubdividedLayers& s) {
  std::vector<double> result;
  for (const PressureLayer& l : s.layers) result.push_back(l.top);
  return result;
}

std::vector<double> thicknesses(const SubdividedLayers& s) {
  std::vector<double> result;
  for (const PressureLayer& l : s.layers) result.push_back(l.thickness);
  return result;
}

// LP and LW are 1-based layer indices. For {20} with H 10 and DWB 5, the cuts at 5 and 10 give
// tops 0, 5, 10, so the layer starting at H is the third and the one starting at the water table
// is the second.
TEST(LayerSubdivision, CutsAtTheWaterTableAndTheExcavationLevel) {
  struct Case {
    const char* name;
    std::vector<double> input;  // thicknesses
    double H, DWB;
    std::vector<double> tops, thicknesses;
    int LP, LW;
  } cases[] = {
      {"one layer, water above H", {20}, 10, 5, {0, 5, 10}, {5, 5, 10}, 3, 2},
      {"one layer, water below H", {20}, 5, 10, {0, 5, 10}, {5, 5, 10}, 2, 3},
      {"water at the excavation level", {20}, 10, 10, {0, 10}, {10, 10}, 2, 2},
      {"water at the surface", {20}, 10, 0, {0, 10}, {10, 10}, 2, 1},
      {"water deeper than every layer", {20}, 10, 50, {0, 10}, {10, 10}, 2, 0},
      {"boundary at H", {10, 10}, 10, 50, {0, 10}, {10, 10}, 2, 0},
      {"boundary within the tolerance of H", {10.000001, 10}, 10, 50, {0, 10.000001}, {10.000001, 10}, 2, 0},
      {"both depths in one lower layer", {4, 16}, 10, 6, {0, 4, 6, 10}, {4, 2, 4, 10}, 4, 3},
      {"list ends at a layer of no thickness", {20, 0, 30}, 10, 50, {0, 10}, {10, 10}, 2, 0},
      {"profile ends above H", {8}, 10, 50, {0}, {8}, 0, 0},
      {"zero free height, water at the surface", {20}, 0, 0, {0}, {20}, 1, 1},
  };
  // The factor 1.25 is passed in every case and reappears as each layer's modifier, as the next
  // test checks.
  for (const Case& c : cases) {
    std::vector<PressureLayer> input;
    for (double t : c.input) input.push_back(inputLayer(t));
    const SubdividedLayers s = subdivideLayers(input, c.H, c.DWB, 1.25);
    EXPECT_EQ(tops(s), c.tops) << c.name;
    // Sizes are asserted before the loop below indexes s.layers by the expected count.
    ASSERT_EQ(thicknesses(s).size(), c.thicknesses.size()) << c.name;
    for (std::size_t i = 0; i < c.thicknesses.size(); ++i)
      EXPECT_NEAR(s.layers[i].thickness, c.thicknesses[i], 1e-12) << c.name << " layer " << i + 1;
    EXPECT_EQ(s.excavationLayer, c.LP) << c.name;
    EXPECT_EQ(s.waterTableLayer, c.LW) << c.name;
    EXPECT_FALSE(s.overflow) << c.name;
  }
}

// One 20-unit layer cut at 5 and 10 yields three pieces that share its unit weight, friction angle
// and drained flag, and all receive the factor; bottom stays the sum of thicknesses, 20.
TEST(LayerSubdivision, SplitLayersKeepTheirPropertiesAndTheFactor) {
  const SubdividedLayers s = subdivideLayers({inputLayer(20, 0.065)}, 10, 5, 1.25);
  ASSERT_EQ(s.layers.size(), 3u);
  for (const PressureLayer& l : s.layers) {
    EXPECT_EQ(l.unitWeight, 0.065);
    EXPECT_EQ(l.frictionAngle, 30.0);
    EXPECT_TRUE(l.drained);
    EXPECT_EQ(l.modifier, 1.25);
  }
  EXPECT_DOUBLE_EQ(s.bottom, 20.0);
}

// With H 5 falling on an existing boundary and water at 100 below every layer, no cut is added, so
// twenty input layers stay at twenty.
TEST(LayerSubdivision, MoreThanTwentyLayersOverflow) {
  std::vector<PressureLayer> twenty(20, inputLayer(1.0)), twentyOne(21, inputLayer(1.0));
  EXPECT_FALSE(subdivideLayers(twenty, 5.0, 100.0, 1.0).overflow);
  const SubdividedLayers s = subdivideLayers(twentyOne, 5.0, 100.0, 1.0);
  // At twenty-one layers the flag is set, yet all 21 are still returned rather than truncated.
  EXPECT_TRUE(s.overflow);
  EXPECT_EQ(s.layers.size(), 21u);
}

}  // namespace
}  // namespace dorvik
