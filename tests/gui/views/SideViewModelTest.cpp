// The side view's drawing in numbers: the scene of a project, the view
// window and the texts of the soil layers.
#include "gui/views/SideViewModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/views/ViewsModelSupport.h"

namespace dorvik {
namespace {

using testing::ProjectFixture;

TEST(SideViewGeometry, EnglishSandLayerBelowTheExcavation) {
  ProjectFixture fixture;
  // The fixture's wall is 40 increments of 12 in, 480 in long, with a free height of 120 in; every
  // depth in the scene is offset by the 48 margin, so the excavation sits at 48 + 120 = 168.
  const TSideViewScene scene = BuildSideViewScene(*fixture.project);
  EXPECT_DOUBLE_EQ(scene.margin, 48);
  EXPECT_DOUBLE_EQ(scene.halfWidth, 3);
  EXPECT_DOUBLE_EQ(scene.world.xmin, -3.15);
  EXPECT_DOUBLE_EQ(scene.world.xmax, 3.15);
  EXPECT_DOUBLE_EQ(scene.world.ymin, 0);
  // The 48 margin plus 480 in of wall gives 528, and the window reaches 5% beyond it, just as the
  // x bounds of ±3.15 reach 5% beyond the half width of 3.
  EXPECT_DOUBLE_EQ(scene.world.ymax, 1.05 * 528);
  ASSERT_EQ(scene.layers.size(), 1u);
  // The layer starts at the margin, and its 30 ft bottom is 360 in below that: 48 + 360 = 408.
  EXPECT_DOUBLE_EQ(scene.layers[0].top, 48);
  EXPECT_DOUBLE_EQ(scene.layers[0].bottom, 408);  // below the excavation at 168
  EXPECT_EQ(scene.layers[0].name, "Sand");
  EXPECT_EQ(scene.layers[0].parameters, "\xC3\xB8= 35; gamma= 0.0694");
}

TEST(SideViewGeometry, ViewWindowFollowsTheClientShape) {
  const TWorldWindow world{-3, 3, 0, 12};
  const TWorldWindow wide = ViewWindow(world, 400, 400);  // r = 2: x bounds doubled
  EXPECT_DOUBLE_EQ(wide.xmin, -6);
  EXPECT_DOUBLE_EQ(wide.xmax, 6);
  EXPECT_DOUBLE_EQ(wide.ymax, 12);
  const TWorldWindow tall = ViewWindow(world, 100, 800);  // r = 0.25: y bounds divided
  EXPECT_DOUBLE_EQ(tall.xmax, 3);
  EXPECT_DOUBLE_EQ(tall.ymax, 48);
  // In the widened window x spans -6 to 6 over 400 pixels, so 0 lands at pixel 200; y spans 0 to
  // 12 downward, so 3 lands at pixel 100.
  EXPECT_EQ(ScreenX(wide, 400, 0), 200);
  EXPECT_EQ(ScreenY(wide, 400, 3), 100);
  TSideViewScene scene;
  scene.margin = 1.2;
  // Pixel row 100 of 400 is depth 3 in the 0 to 12 window, and subtracting the 1.2 margin leaves
  // 1.8.
  EXPECT_EQ(DepthCaption(scene, wide, 400, 100), "  Depth: 1.8");
}

TEST(SideViewGeometry, SoilNamesAndParameterLines) {
  const struct {
    int type;
    const char* name;
    std::vector<double> values;
    const char* line;
  } cases[] = {
      {1, "Soft clay", {0.0625, 2.5}, "c= 2.5; gamma= 0.0625"},
      {2, "Stiff clay w/free water", {120, 1000}, "c= 1000; gamma= 120"},
      {3, "Stiff clay w/o free water", {18.5, 96}, "c= 96; gamma= 18.5"},
      {4, "Sand", {110, 32.5}, "\xC3\xB8= 32.5; gamma= 110"},
      {5, "Silt", {19, 28, 15}, "\xC3\xB8= 28; c= 15; gamma= 19"},
      {6, "Rock", {150, 1e6}, "compressive strength= 1000000; gamma= 150"},
      {7, "Weak Rock", {24, 0.1 + 0.2}, "compressive strength= 0.3; gamma= 24"},
  };
  // Each case's values begin with gamma, yet each expected line puts gamma last, after the soil's
  // strength parameters.
  for (const auto& c : cases) {
    EXPECT_EQ(SoilName(c.type), c.name);
    EXPECT_EQ(SoilParameterLine(c.type, c.values), c.line) << c.type;
  }
  // Fifteen significant digits explain the Weak Rock case: 0.1 + 0.2 prints as 0.3, and 1e6 prints
  // as 1000000.
  EXPECT_EQ(Digits15(1.0 / 3), "0.333333333333333");
}

TEST(SideViewGeometry, MarksFollowTheirSwitchesAndSpringsStayAboveTheExcavation) {
  ProjectFixture fixture;
  TProgramData& p = *fixture.project;
  TGridTable& springs = p.Table(TableRole::Springs);
  springs.SetRowCount(3);
  springs.Data(1, 0).SetInteger(2);   // 24 in: above the excavation at 120 in
  springs.Data(1, 1).SetInteger(10);  // 120 in: at the excavation, not above it
  springs.Data(1, 2).SetInteger(30);
  TGridTable& restraints = p.Table(TableRole::Restraints);
  restraints.SetRowCount(1);
  restraints.Data(1, 0).SetInteger(40);
  // The three lists stay empty until their switches and MaxPressurePoints are set below.
  EXPECT_TRUE(BuildSideViewScene(p).springDepths.empty());
  EXPECT_TRUE(BuildSideViewScene(p).restraintDepths.empty());
  EXPECT_TRUE(BuildSideViewScene(p).pyDepths.empty());
  p.ApplySprings = true;
  p.ApplyRestraints = true;
  p.MaxPressurePoints = 2;  // a plot data file with pressure points was read
  const TSideViewScene scene = BuildSideViewScene(p);
  // Node numbers are scaled by the 12 in increment, so node 2 is 24 in plus the 48 margin; nodes
  // 10 and 30 are dropped because they are not above the excavation.
  EXPECT_EQ(scene.springDepths, std::vector<double>{24 + 48});
  // Restraints are not limited by the excavation: node 40 is 480 in, the wall's toe.
  EXPECT_EQ(scene.restraintDepths, std::vector<double>{480 + 48});
  // One p-y mark is expected for each row of the curve sets table.
  EXPECT_EQ(scene.pyDepths.size(), static_cast<std::size_t>(p.Table(TableRole::PYCurveSets).RowCount()));
  // Without generated curves or pressure the layers are not drawn.
  p.GeneratePY = false;
  p.EarthPressureChoice = 1;
  EXPECT_FALSE(BuildSideViewScene(p).drawLayers);
}

}  // namespace
}  // namespace dorvik
