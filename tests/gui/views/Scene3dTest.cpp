#include "gui/views/Scene3d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "gui/graphics/PlotDataReader.h"
#include "gui/views/View3dState.h"
#include "tests/gui/views/ViewsModelSupport.h"

namespace dorvik {
namespace {

using testing::ProjectFixture;

std::size_t solidsWithFill(const TDrawList& list, TRgba fill) {
  std::size_t count = 0;
  for (const TSolid& solid : list.solids)
    count += solid.fill.r == fill.r && solid.fill.g == fill.g && solid.fill.b == fill.b && solid.fill.a == fill.a;
  return count;
}

const TRgba kGrey{0.75f, 0.75f, 0.75f, 1};

TEST(Scene3d, WallElementsLayersAndTheirSwitches) {
  ProjectFixture fixture;
  TProgramData& p = *fixture.project;
  p.ActiveWidth = 24;  // 2 ft elements
  p.PYWidth = 12;      // T = 0.1 ft
  const TWallDims dims = GetWallDims(p);
  EXPECT_DOUBLE_EQ(dims.length, 40);
  EXPECT_DOUBLE_EQ(dims.width, 2);
  EXPECT_DOUBLE_EQ(dims.thickness, 0.1);
  const auto positions = ElementPositions(2);
  EXPECT_DOUBLE_EQ(positions[0], -1);
  EXPECT_DOUBLE_EQ(positions[1], 1);
  EXPECT_DOUBLE_EQ(positions[19], 19);

  TSceneSwitches switches;
  const TScene3d scene = BuildScene3d(p, switches, {}, 0);
  EXPECT_EQ(solidsWithFill(scene.walls, kGrey), 20u);
  // One sand layer down to 30 ft, free height 10 ft: above the excavation the
  // backfill side only, below it both sides; all of it above the tip (40 ft).
  EXPECT_EQ(scene.soil.solids.size(), 3u);
  EXPECT_NEAR(scene.bounds.min.x, -40, 1e-9);
  EXPECT_NEAR(scene.bounds.max.y, 20, 1e-9);

  switches.soilLayers = false;
  const TScene3d bare = BuildScene3d(p, switches, {}, 0);
  EXPECT_TRUE(bare.soil.solids.empty());
  EXPECT_EQ(solidsWithFill(bare.walls, kGrey), 20u);
  EXPECT_NEAR(bare.bounds.min.z, scene.bounds.min.z, 1e-12);  // the view keeps its extent

  // A layer reaching below the tip is drawn through the wall plane there.
  fixture.SetLayer(0, 4, 50, {0.0694, 35});
  const TScene3d deep = BuildScene3d(p, TSceneSwitches{}, {}, 0);
  EXPECT_EQ(deep.soil.solids.size(), 5u);
}

TEST(Scene3d, NodeRangesOfSpringAndLoadTables) {
  const struct {
    std::vector<std::array<int, 3>> rows;
    std::vector<std::array<int, 3>> ranges;  // row, from, to
  } cases[] = {
      {{{1, 2, 5}}, {{0, 2, 5}}},
      {{{2, 2, 5}, {1, 7, 9}}, {{0, 2, 9}}},  // runs to the next row's end, which is skipped
      {{{2, 2, 5}, {1, 7, 9}, {1, 12, 12}}, {{0, 2, 9}, {2, 12, 12}}},
      {{{1, 2, 5}, {2, 8, 9}}, {{0, 2, 5}, {1, 8, 9}}},  // a mode-2 last row acts as mode 1
      {{{1, 6, 3}}, {{0, 6, 6}}},                        // end above the start
      {{{1, -4, 500}}, {{0, 0, 40}}},                    // clamped to the wall's nodes
  };
  for (const auto& c : cases) {
    std::vector<std::array<int, 3>> got;
    for (const TNodeRange& r : NodeRanges(c.rows, 40)) got.push_back({r.row, r.from, r.to});
    EXPECT_EQ(got, c.ranges);
  }
}

TEST(Scene3d, TiebacksSpringsAndLoadsFollowTheirTables) {
  ProjectFixture fixture;
  TProgramData& p = *fixture.project;
  p.ActiveWidth = 24;
  p.ApplyTiebacks = true;
  TGridTable& tiebacks = p.Table(TableRole::Tiebacks);
  tiebacks.SetRowCount(2);
  const double rows[2][6] = {{8, 1.0, 29e6, 20, 15, 5}, {12, 1.0, 29e6, 20, 15, 0}};  // second: no spacing
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) tiebacks.Data(c, r).SetFloat(rows[r][c]);
  TSceneSwitches switches;
  switches.soilLayers = false;
  const TRgba rod{0.75f, 0.75f, 0.5f, 1};
  // n = round(10 W / s) = 4 copies each side, a rod and an anchor each.
  EXPECT_EQ(solidsWithFill(BuildScene3d(p, switches, {}, 0).walls, rod), 16u);
  switches.tieBacks = false;
  EXPECT_EQ(solidsWithFill(BuildScene3d(p, switches, {}, 0).walls, rod), 0u);

  p.ApplySprings = true;
  TGridTable& springs = p.Table(TableRole::Springs);
  springs.SetRowCount(1);
  springs.Data(0, 0).SetInteger(1);
  springs.Data(1, 0).SetInteger(3);
  springs.Data(2, 0).SetInteger(4);
  const TRgba spring{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(solidsWithFill(BuildScene3d(p, switches, {}, 0).walls, spring), 40u);  // 2 nodes x 20 elements
}

TEST(Scene3d, DeformedShapeNeedsTheResultsOfThisWall) {
  const std::filesystem::path fixtures = std::filesystem::path(DORVIK_SOURCE_DIR) / "tests/fixtures/export";
  TInputTables tables;
  const auto project = TProgramData::LoadFromFile(tables, (fixtures / "staged-excavation-tieback.dv5d").string(), 1);
  ASSERT_FALSE(project->IncompletelyRead) << project->ReadFailure;
  PlotProjectInfo info;
  info.units = project->Units;
  info.incrementCount = project->IncrementCount;
  info.incrementLength = project->IncrementLength;
  info.freeHeight = project->FreeHeight;
  TResultPlots plots;
  ASSERT_TRUE(ReadPlotDataFile((fixtures / "staged-excavation-tieback.dv5p").string(), info, plots).available);
  const std::vector<double> deflections = StationDeflections(plots[PlotId::Def], *project);
  ASSERT_EQ(deflections.size(), static_cast<std::size_t>(project->IncrementCount) + 1);
  EXPECT_DOUBLE_EQ(deflections[0], plots[PlotId::Def].Curve(1, 0).Points[0].x);  // SI: metres already

  TSceneSwitches switches;
  switches.deformedShape = true;
  switches.soilLayers = false;
  const TScene3d deformed = BuildScene3d(*project, switches, deflections, 100);
  // One brick per increment and element, and the straight wall as edges.
  EXPECT_EQ(solidsWithFill(deformed.walls, kGrey), 20u * static_cast<std::size_t>(project->IncrementCount));
  EXPECT_FALSE(deformed.walls.lines.empty());
  // Each brick spans its element's full width: the 20 elements side by side
  // make the deformed wall surface.
  const double width = GetWallDims(*project).width;
  for (const TSolid& solid : deformed.walls.solids) {
    if (solid.fill.r != kGrey.r || solid.fill.a != kGrey.a) continue;
    double low = solid.faces[0][0].y, high = low;
    for (const auto& face : solid.faces)
      for (const TVec3& corner : face) {
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
      }
    EXPECT_NEAR(high - low, width, 1e-9 * width);
  }
  // The factor a view starts with shows the largest deflection as a tenth
  // of the wall length at most, and more than a twentieth.
  const long double factor = InitialDeformFactor(GetWallDims(*project).length, deflections);
  double largest = 0;
  for (double d : deflections) largest = std::max(largest, std::abs(d));
  EXPECT_LE(largest * static_cast<double>(factor), GetWallDims(*project).length / 10 * 1.0001);
  EXPECT_GT(largest * static_cast<double>(factor), GetWallDims(*project).length / 20);
  EXPECT_EQ(InitialDeformFactor(8, {0.0, 0.04}), 20);
  EXPECT_EQ(InitialDeformFactor(8, {0.0, 0.0}), 0);
  // Each stage is drawn with its own deflections; a stage the run did not
  // reach, with none.
  ASSERT_EQ(project->StageCount, 3);
  project->CurrentStage = 3;
  const std::vector<double> third = StationDeflections(plots[PlotId::Def], *project);
  ASSERT_EQ(third.size(), deflections.size());
  EXPECT_DOUBLE_EQ(third[0], plots[PlotId::Def].Curve(1, 2).Points[0].x);
  EXPECT_NE(third[0], deflections[0]);
  TGraphPlot twoStages = plots[PlotId::Def];
  twoStages.SetCurveCount(1, 2);
  EXPECT_TRUE(StationDeflections(twoStages, *project).empty());
  project->CurrentStage = 1;
  // A plot of another wall is not used.
  TGraphPlot other = plots[PlotId::Def];
  other.Curve(1, 0).Points.pop_back();
  EXPECT_TRUE(StationDeflections(other, *project).empty());
}

TEST(Scene3d, AnEmptyProjectGivesNoExtentAndNoScale) {
  TInputTables tables;
  tables.ResetToNewProject();
  TProgramData p(tables);
  const TScene3d scene = BuildScene3d(p, TSceneSwitches{}, {}, 0);
  EXPECT_EQ(FitScale(600, 400, scene.bounds), 0);
  // A wall of more increments than any run takes is not drawn box by box.
  p.IncrementCount = 2147483647;
  p.IncrementLength = 6;
  EXPECT_TRUE(BuildScene3d(p, TSceneSwitches{}, {}, 0).bounds.empty);
  TView3dState state;
  state.fitScale = 0;
  const TView3dState moved = Panned(state, 30, 40, false);
  EXPECT_TRUE(std::isfinite(moved.pan.x) && std::isfinite(moved.pan.y) && std::isfinite(moved.pan.z));
}

TEST(View3dState, RestartZoomAndShiftRotation) {
  TBounds bounds;
  bounds.Add({-40, -20, -30});
  bounds.Add({0, 20, 10});
  // The bounding sphere (diameter 40 sqrt 3) fits the smaller side less 50.
  EXPECT_DOUBLE_EQ(FitScale(650, 450, bounds), 400.0 / std::sqrt(3 * 40.0 * 40.0));
  TView3dState state;
  state.fitScale = FitScale(650, 450, bounds);
  RestartView(state, bounds);
  EXPECT_DOUBLE_EQ(state.pan.x, 20);
  EXPECT_DOUBLE_EQ(state.pan.z, 10);

  TView3dState turned = Rotated(state, 120, 45, 650, 450, false);
  turned = Panned(turned, 33, -17, false);
  ZoomIn(turned);
  EXPECT_NE(turned.angleX, 0);
  RestartView(turned, bounds);
  EXPECT_EQ(turned.angleZ, 0);
  EXPECT_EQ(turned.angleY, 0);
  EXPECT_EQ(turned.angleX, 0);
  EXPECT_EQ(turned.zoom, 1);
  EXPECT_DOUBLE_EQ(turned.pan.x, 20);
  EXPECT_DOUBLE_EQ(turned.pan.y, 0);
  EXPECT_DOUBLE_EQ(turned.pan.z, 10);

  TView3dState zoom = state;
  ZoomIn(zoom);
  EXPECT_DOUBLE_EQ(zoom.zoom, 1.4142);

  // The wheel zooms about the cursor: the model point under it stays put.
  TView3dState front = state;
  const auto eyeOf = [](const TView3dState& s, TVec3 p) {
    const auto m = RotationMatrix(s);
    const TVec3 q{p.x + s.pan.x, p.y + s.pan.y, p.z + s.pan.z};
    const double scale = s.fitScale * s.zoom;
    return std::pair{-(m[0] * q.x + m[1] * q.y + m[2] * q.z) * scale, (m[3] * q.x + m[4] * q.y + m[5] * q.z) * scale};
  };
  front.angleZ = 30;
  front.angleX = 20;
  const TVec3 corner{-35, 15, 5};
  const auto before = eyeOf(front, corner);
  const TView3dState wheeled = WheelZoomed(front, 325 + before.first, 225 + before.second, 650, 450, 1.4142);
  const auto after = eyeOf(wheeled, corner);
  EXPECT_NEAR(after.first, before.first, 1e-6);
  EXPECT_NEAR(after.second, before.second, 1e-6);
  EXPECT_DOUBLE_EQ(wheeled.zoom, front.zoom * 1.4142);
  ZoomOut(zoom);
  EXPECT_NEAR(zoom.zoom, 1, 1e-15);

  // Shift keeps the dominant direction: one angle changes.
  for (const auto& [dx, dy] : {std::pair{80.0, 10.0}, std::pair{-5.0, 60.0}}) {
    const TView3dState shifted = Rotated(state, dx, dy, 650, 450, true);
    const int changed = (shifted.angleZ != 0) + (shifted.angleY != 0) + (shifted.angleX != 0);
    EXPECT_EQ(changed, 1) << dx << "," << dy;
  }
  // Panning moves the scene with the mouse: a drag to the right and down.
  const TView3dState panned = Panned(state, 100, 0, false);
  const double moved = std::hypot(panned.pan.x - state.pan.x, panned.pan.y - state.pan.y);
  EXPECT_NEAR(moved * state.fitScale, 100, 1e-9);
  // Zooming by dragging up enlarges, and never reaches zero.
  EXPECT_GT(Zoomed(state, -100, 450).zoom, 1);
  EXPECT_GT(Zoomed(state, 10000, 450).zoom, 0);
}

TEST(View3dState, DeformedFactorSteps) {
  const struct {
    long double from;
    long double up;
    long double down;
  } cases[] = {
      {3, 4, 2}, {0.5L, 0.6L, 0.4L}, {1, 2, 0.9L},        {9, 10, 8},      {10, 20, 9},
      {0, 1, 0}, {-2, 1, 0},         {0.1L, 0.2L, 0.09L}, {200, 300, 100}, {2.5L, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(static_cast<double>(StepFactorUp(c.from)), static_cast<double>(c.up), 1e-12) << (double)c.from;
    EXPECT_NEAR(static_cast<double>(StepFactorDown(c.from)), static_cast<double>(c.down), 1e-12) << (double)c.from;
  }
}

}  // namespace
}  // namespace dorvik
