// The soil profile below the excavation level: layers, unit weights,
// strength points and curve depths.
#include <gtest/gtest.h>

#include "CurveTestSupport.h"
#include "engine/curves/SoilProfile.h"
#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

using test::uniformLayer;

// Columns in order: unit weight, cohesion, friction in degrees, e50, modulus, sixth value.
SoilLayer layer(int type, double bottom, std::array<double, 6> top, std::array<double, 6> bottomRow) {
  SoilLayer l = uniformLayer(type, bottom, top);
  l.bottom = bottomRow;
  return l;
}

SoilBlock block(double freeHeight, double waterTable, std::vector<SoilLayer> layers) {
  SoilBlock soil;
  soil.freeHeight = freeHeight;
  soil.waterDepthBackfill = waterTable;
  soil.pyWidth = 24;
  soil.activeWidth = 96;
  soil.layers = std::move(layers);
  return soil;
}

TEST(SoilProfile, ExcavationInsideTheSecondLayerKeepsOnlyItsLowerPart) {
  // Layer 1 from 0 to 10, layer 2 from 10 to 30, H = 15: one layer from x = 0 to 15.
  const SoilBlock soil = block(15, 1000,
                               {layer(1, 10, {0.05, 1, 0, 0.01, 0, 0}, {0.05, 1, 0, 0.01, 0, 0}),
                                layer(4, 30, {0.06, 0, 30, 0, 100, 0.4}, {0.06, 0, 34, 0, 100, 0.5})});
  // The arguments after soil are the unit system and the depth limit; x is measured down from the
  // excavation level H.
  const SoilProfile profile = buildSoilProfile(soil, 1, 1000);
  // Layer 1 lies wholly above H = 15 and is dropped.
  ASSERT_EQ(profile.layers.size(), 1u);
  EXPECT_EQ(profile.layers[0].type, 4);
  EXPECT_DOUBLE_EQ(profile.layers[0].top, 0);
  EXPECT_DOUBLE_EQ(profile.layers[0].bottom, 15);
  EXPECT_DOUBLE_EQ(profile.layers[0].modulus, 100);
  ASSERT_EQ(profile.strengths.size(), 2u);
  // The cut layer keeps its top row of 30 degrees at x = 0. A value taken at depth 15 would be 31,
  // so no interpolation happens at the cut.
  EXPECT_DOUBLE_EQ(profile.strengths[0].frictionDegrees, 30);  // the top row stands at x = 0
  // The conversion uses 3.1416, not an exact pi.
  EXPECT_DOUBLE_EQ(profile.strengths[0].frictionAngle, 30 * 3.1416 / 180);
  EXPECT_DOUBLE_EQ(profile.strengths[1].frictionDegrees, 34);
  EXPECT_DOUBLE_EQ(profile.strengths[1].sixthValue, 0.5);
}

TEST(SoilProfile, LayerBeyondTwoIncrementsBelowTheTipIsCutAndDeeperLayersDropped) {
  // H = 120, depth limit 624 (x = 504). Layer 2 runs to 700 (x = 580): cut at
  // x = 504 with c = 5 + (504 - 120)/(580 - 120) x 10; layer 3 is dropped.
  const SoilBlock soil = block(120, 10000,
                               {layer(1, 240, {0.06, 5, 0, 0.01, 0, 0}, {0.06, 5, 0, 0.01, 0, 0}),
                                layer(3, 700, {0.07, 5, 0, 0.01, 0, 0}, {0.07, 15, 0, 0.02, 0, 0}),
                                layer(4, 900, {0.08, 0, 30, 0, 100, 0}, {0.08, 0, 30, 0, 100, 0})});
  const SoilProfile profile = buildSoilProfile(soil, 1, 624);
  ASSERT_EQ(profile.layers.size(), 2u);
  EXPECT_DOUBLE_EQ(profile.layers[1].bottom, 504);
  ASSERT_EQ(profile.strengths.size(), 4u);
  const double fraction = (504.0 - 120) / (580 - 120);
  EXPECT_DOUBLE_EQ(profile.strengths[3].x, 504);
  EXPECT_NEAR(profile.strengths[3].cohesion, 5 + fraction * 10, 1e-12);
  EXPECT_NEAR(profile.strengths[3].e50, 0.01 + fraction * 0.01, 1e-15);
  // Two points for each of the three layers, the dropped one included.
  EXPECT_EQ(profile.unitWeights.size(), 6u);  // the unit-weight table keeps every layer
  // Each layer gets five depths: layer 1 from x 0 to 120, layer 2 from 120 to the cut at 504.
  EXPECT_EQ(profile.curveCount(), 10);
  // That is 504 less the 0.1 offset.
  EXPECT_DOUBLE_EQ(profile.layers[1].curveDepths.back(), 503.9);
}

TEST(SoilProfile, LayerEndingAtTheDepthLimitDropsTheLayersBelowIt) {
  const SoilBlock soil = block(120, 10000,
                               {layer(1, 624, {0.06, 5, 0, 0.01, 0, 0}, {0.06, 5, 0, 0.01, 0, 0}),
                                layer(4, 900, {0.08, 0, 30, 0, 100, 0}, {0.08, 0, 30, 0, 100, 0})});
  const SoilProfile profile = buildSoilProfile(soil, 1, 624);
  EXPECT_EQ(profile.layers.size(), 1u);
  // A bottom exactly at the limit still counts as reaching it, so layer 2 is dropped and only
  // layer 1's five curves remain.
  EXPECT_EQ(profile.curveCount(), 5);
}

TEST(SoilProfile, WaterTableInsideALayerGivesAStepInTheUnitWeights) {
  // H = 120, water table at 300 (x = 180) inside layer 1 (x 0 to 480): its
  // bottom point moves up to the water table; the part below it takes the next
  // layer's buoyant unit weight.
  const SoilBlock soil = block(120, 300,
                               {layer(1, 600, {0.07, 5, 0, 0.01, 0, 0}, {0.07, 5, 0, 0.01, 0, 0}),
                                layer(4, 700, {0.08, 0, 30, 0, 100, 0}, {0.08, 0, 30, 0, 100, 0})});
  const SoilProfile profile = buildSoilProfile(soil, 1, 10000);
  ASSERT_EQ(profile.unitWeights.size(), 4u);
  // The step at x = 180 splits layer 1. Its lower part and all of layer 2, up to x = 580, take
  // layer 2's 0.08 less 0.036.
  const UnitWeightPoint expected[] = {{0, 0.07}, {180, 0.07}, {180, 0.08 - 0.036}, {580, 0.08 - 0.036}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(profile.unitWeights[i].x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(profile.unitWeights[i].unitWeight, expected[i].unitWeight) << i;
  }
  // In the last layer the step is appended below the water table (SI: 9.81).
  const SoilBlock single = block(12, 18, {layer(1, 60, {17, 5, 0, 0.01, 0, 0}, {17, 5, 0, 0.01, 0, 0})});
  // In SI, H = 12 and the water table at 18 put the step at x = 6, in a layer that runs to x = 48.
  const SoilProfile last = buildSoilProfile(single, 2, 1000);
  ASSERT_EQ(last.unitWeights.size(), 4u);
  EXPECT_DOUBLE_EQ(last.unitWeights[1].x, 6);
  EXPECT_DOUBLE_EQ(last.unitWeights[1].unitWeight, 17);
  EXPECT_DOUBLE_EQ(last.unitWeights[2].x, 6);
  EXPECT_DOUBLE_EQ(last.unitWeights[3].x, 48);
  EXPECT_DOUBLE_EQ(last.unitWeights[3].unitWeight, 17 - 9.81);
}

TEST(SoilProfile, WaterTableAtALayerBoundaryMakesTheLowerLayerBuoyant) {
  const SoilBlock soil = block(120, 240,
                               {layer(1, 240, {0.07, 5, 0, 0.01, 0, 0}, {0.07, 5, 0, 0.01, 0, 0}),
                                layer(1, 600, {0.07, 5, 0, 0.01, 0, 0}, {0.07, 5, 0, 0.01, 0, 0})});
  const SoilProfile profile = buildSoilProfile(soil, 1, 10000);
  ASSERT_EQ(profile.unitWeights.size(), 4u);
  // A water table exactly at a layer bottom leaves that layer dry and starts the buoyant weight at
  // the next layer.
  EXPECT_DOUBLE_EQ(profile.unitWeights[1].unitWeight, 0.07);
  EXPECT_DOUBLE_EQ(profile.unitWeights[2].unitWeight, 0.07 - 0.036);
  EXPECT_DOUBLE_EQ(profile.unitWeights[3].unitWeight, 0.07 - 0.036);
}

TEST(SoilProfile, CurveDepthsStayInsideTheirLayer) {
  struct Case {
    double top, bottom, offset;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {0, 120, 0.1, {0.1, 30, 60, 90, 119.9}},
      {2, 3, 0.01, {2.01, 2.25, 2.5, 2.75, 2.99}},
      {10, 10.15, 0.1, {10.075}},  // thinner than twice the offset: one curve at the middle
      {5, 5.01, 0.01, {5.005}},
  };
  for (const Case& c : cases) {
    // The first and last depths sit one offset inside the layer; the middle three lie at its
    // quarter points. For 0 to 120 this gives 30, 60 and 90.
    const std::vector<double> depths = curveDepthsOf(c.top, c.bottom, c.offset);
    ASSERT_EQ(depths.size(), c.expected.size()) << c.top;
    for (std::size_t i = 0; i < depths.size(); ++i) EXPECT_NEAR(depths[i], c.expected[i], 1e-12);
  }
}

// Eleven layers 10 deep below H = 120 throw an error stop, while ten build.
TEST(SoilProfile, MoreThanTenLayersBelowTheExcavationExceedStorage) {
  std::vector<SoilLayer> layers;
  for (int i = 1; i <= 11; ++i) layers.push_back(uniformLayer(1, 120 + 10 * i, {0.06, 5, 0, 0.01, 0, 0}));
  EXPECT_THROW(buildSoilProfile(block(120, 1000, layers), 1, 10000), ErrorStop);
  layers.pop_back();
  EXPECT_EQ(buildSoilProfile(block(120, 1000, layers), 1, 10000).layers.size(), 10u);
}

}  // namespace
}  // namespace dorvik
