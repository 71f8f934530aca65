/*
 * Checks the plot-scaling helpers as plain functions with hand-worked numbers. Axis ranges are
 * rounded out to whole tick steps, tick steps are snapped to a 1, 2, 5 or 10 pattern, and points
 * are mapped between world and screen both ways. It also checks the panel layout, the zoom and
 * refill rules for the view range, and the working range that drops far tail points. Most checks
 * are tables of cases run through one loop, and each failure message carries the inputs.
 */
#include "gui/graphics/PlotScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dorvik {
namespace {

// Each case gives the data extent and the axis range and step expected for it. The range is
// widened so that zero lies inside and both ends fall on whole steps: for 0 to 3.7 the step is 1,
// so the maximum rounds up to 4.
TEST(PlotScale, AxisRangesIncludeZeroAndEndOnWholeSteps) {
  const struct {
    double dataMin, dataMax;
    double min, max, step;
  } cases[] = {
      {0, 0.37, 0, 0.4, 0.1},
      {0, 3.7, 0, 4, 1},
      {0, 12, 0, 12, 1},  // log10(12) is 1.079: the step is a tenth of 10
      {-0.2, -0.05, -0.2, 0, 0.01},
      {0, 0, -0.01, 0.01, 0.001},  // no width: widened by 0.01 on both sides
      {-37, 512, -100, 600, 100},
      {5, 5, 0, 5, 1},
      {-1e-300, 0, -1e-300, 0, 1e-301},
  };
  for (const auto& c : cases) {
    const auto range = AxisRangeFor(c.dataMin, c.dataMax);
    ASSERT_TRUE(range) << c.dataMin << " " << c.dataMax;
    // The tolerance scales with the step, so the 1e-300 case is held to the same relative
    // precision as the case with step 100.
    EXPECT_NEAR(range->step, c.step, c.step * 1e-9) << c.dataMin << " " << c.dataMax;
    EXPECT_NEAR(range->min, c.min, c.step * 1e-9) << c.dataMin << " " << c.dataMax;
    EXPECT_NEAR(range->max, c.max, c.step * 1e-9) << c.dataMin << " " << c.dataMax;
  }
  // Infinite or NaN data gives no range at all rather than a range with non-finite ends.
  EXPECT_FALSE(AxisRangeFor(0, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(AxisRangeFor(std::numeric_limits<double>::quiet_NaN(), 1));
  EXPECT_FALSE(AxisRangeFor(0, 5e-324));  // no representable step: the window closes
}

TEST(PlotScale, GroupRangesOverAllPoints) {
  TGraphPlot plot;
  plot.SetCurveCount(1, 2);
  plot.SetPointCount(1, 2);
  // Across both curves x runs from -0.5 to 3.7, and the group range rounds this out to -1..4; y
  // peaks at 12.
  plot.Curve(1, 0).Points = {{0, 0}, {3.7, 12}};
  plot.Curve(1, 1).Points = {{-0.5, 1}, {1, 2}};
  const auto ranges = GroupRangesFor(plot.Group(1));
  ASSERT_TRUE(ranges);
  EXPECT_DOUBLE_EQ(ranges->x.min, -1);
  EXPECT_DOUBLE_EQ(ranges->x.max, 4);
  EXPECT_DOUBLE_EQ(ranges->y.max, 12);
  EXPECT_TRUE(GroupRangesFor({}));  // nothing at all: the widened range around 0
}

TEST(PlotScale, TickStepsRoundToOneTwoFiveTen) {
  const struct {
    double raw, step;
  } cases[] = {{1.3, 1}, {0.2, 0.2},  {3.99, 2},     {47, 20}, {52, 50},
               {8.5, 5}, {0.09, 0.1}, {9.99e5, 1e6}, {0, 0},   {-2, 0}};
  for (const auto& c : cases) EXPECT_NEAR(TickStep(c.raw), c.step, 1e-12 * (1 + c.step)) << c.raw;
  // 600 pixels at font unit 16 give 6 intervals. 50 pixels, or a zero font unit, give none.
  EXPECT_EQ(TickIntervals(600, 16), 6);
  EXPECT_EQ(TickIntervals(50, 16), 0);
  EXPECT_EQ(TickIntervals(600, 0), 0);
  // Both labels keep four significant digits, whether the value is large or small.
  EXPECT_EQ(TickLabel(1234.5678), "1235");
  EXPECT_EQ(TickLabel(0.000123456), "0.0001235");
  // The readout puts the plot caption before the rounded X and Y of the point.
  EXPECT_EQ(CoordinateReadout("Deflection vs Depth", {1.234567, -20}), "Deflection vs Depth X: 1.2346 Y: -20");
  EXPECT_EQ(CurvePenWidth(96, 2), 2);
  EXPECT_EQ(CurvePenWidth(600, 1), 3);
}

// The first tick is the first multiple of the 0.4 minor step at or above -1, which is -0.8. From
// -0.8 to 12 there are 12.8 / 0.4 + 1 = 33 ticks. Every fifth one, a multiple of 2, is major.
TEST(PlotScale, TicksEveryFifthMajor) {
  // 480 pixels at font unit 16: 5 intervals of 2.6, rounded to 2; minor 0.4
  const std::vector<Tick> ticks = AxisTicks(-1, 12, 480, 16);
  ASSERT_FALSE(ticks.empty());
  EXPECT_NEAR(ticks.front().value, -0.8, 1e-12);
  EXPECT_NEAR(ticks.back().value, 12, 1e-12);
  int majors = 0;
  for (const Tick& tick : ticks) {
    if (!tick.major) continue;
    ++majors;
    EXPECT_NEAR(std::remainder(tick.value, 2.0), 0, 1e-9) << tick.value;
  }
  EXPECT_EQ(majors, 7);  // 0, 2, ..., 12
  EXPECT_EQ(ticks.size(), 33u);
  // An axis too short for one interval, or a range with no width, yields no ticks.
  EXPECT_TRUE(AxisTicks(0, 1, 50, 16).empty());
  EXPECT_TRUE(AxisTicks(1, 1, 480, 16).empty());
  // An enormous range on a long axis still gives a bounded tick count.
  EXPECT_LE(AxisTicks(0, 1e300, 100000, 1).size(), 10000u);
}

TEST(PlotScale, MarkerCornersByShape) {
  // The first argument picks the shape and appears to set the corner count. The triangle's third
  // corner lies 3 below the centre at y 10, so it points down.
  const auto triangle = MarkerCorners(1, 10, 10, 3, 3);
  ASSERT_EQ(triangle.size(), 3u);
  EXPECT_EQ(triangle[2].y, 13);  // pointing down
  EXPECT_EQ(MarkerCorners(2, 0, 0, 1, 1).size(), 4u);
  // In these cases the last two arguments act as half-width and half-height: the top vertex is at
  // y -3 and the next vertex at x 2.
  const auto diamond = MarkerCorners(4, 0, 0, 2, 3);
  ASSERT_EQ(diamond.size(), 4u);
  EXPECT_NEAR(diamond[0].x, 0, 1e-12);
  EXPECT_NEAR(diamond[0].y, -3, 1e-12);  // a vertex at the top
  EXPECT_NEAR(diamond[1].x, 2, 1e-12);
  EXPECT_EQ(MarkerCorners(10, 0, 0, 1, 1).size(), 10u);
}

TEST(PlotScale, WorldAndScreenBothWays) {
  const PlotRect rect{100, 50, 600, 450};
  const ViewRange view{0, 4, 0, 12};
  for (bool xOnTop : {true, false}) {
    // Here x = 1 is a quarter of the view's 0..4, so the expected 225 is 100 plus a quarter of the
    // 500-pixel width. Here y = 3 is a quarter of 0..12, that is 100 of the 400 pixels from the
    // top or from the bottom, depending on xOnTop.
    const ScreenPoint s = WorldToScreen({1, 3}, rect, view, xOnTop);
    EXPECT_EQ(s.x, 225);
    EXPECT_EQ(s.y, xOnTop ? 150 : 350);
    const WorldPoint w = ScreenToWorld(s, rect, view, xOnTop);
    EXPECT_DOUBLE_EQ(w.x, 1);
    EXPECT_DOUBLE_EQ(w.y, 3);
    // A pixel left of the plot rectangle maps to the world point 0,0.
    const WorldPoint outside = ScreenToWorld({99, 200}, rect, view, xOnTop);
    EXPECT_EQ(outside.x, 0);
    EXPECT_EQ(outside.y, 0);
  }
  // Points far outside the view are clamped to plus or minus 1e9 pixels, so integer pixel values
  // cannot overflow.
  const ScreenPoint far = WorldToScreen({1e300, -1e300}, rect, view, true);
  EXPECT_EQ(far.x, 1000000000L);
  EXPECT_EQ(far.y, -1000000000L);
  // A view with no width maps onto the left and bottom edges of the plot rectangle.
  const ScreenPoint flat = WorldToScreen({1, 1}, rect, ViewRange{1, 1, 1, 1}, false);
  EXPECT_EQ(flat.x, 100);
  EXPECT_EQ(flat.y, 450);
}

// Without a title, with the x axis on top and with a single panel, the plot area keeps the margins
// shown here and no strip is made.
TEST(PlotScale, LayoutOfPlotPanelsAndStrip) {
  LayoutInput in;
  in.clientWidth = 800;
  in.clientHeight = 600;
  in.fontUnit = 16;
  PlotLayout layout = LayoutPlot(in);
  EXPECT_EQ(layout.plot.left, 46);
  EXPECT_EQ(layout.plot.right, 768);
  EXPECT_EQ(layout.plot.top, 46);
  EXPECT_EQ(layout.plot.bottom, 568);
  EXPECT_EQ(layout.panels.size(), 1u);
  EXPECT_FALSE(layout.strip);

  in.xOnTop = false;
  in.hasTitle = true;
  layout = LayoutPlot(in);
  EXPECT_EQ(layout.plot.top, 32 + 18);
  EXPECT_EQ(layout.plot.bottom, 554);

  // Layers take a strip at the right (691 to 768), which narrows the plot area to 672. The three
  // panels then split the plot width, with gaps between them.
  in.showLayers = true;
  in.showThree = true;
  layout = LayoutPlot(in);
  EXPECT_EQ(layout.plot.right, 672);
  ASSERT_TRUE(layout.strip);
  EXPECT_EQ(layout.strip->left, 691);
  EXPECT_EQ(layout.strip->right, 768);
  ASSERT_EQ(layout.panels.size(), 3u);
  EXPECT_EQ(layout.panels[0].left, 46);
  EXPECT_EQ(layout.panels[0].right, 217);
  EXPECT_EQ(layout.panels[1].left, 273);
  EXPECT_EQ(layout.panels[2].right, 671);
}

TEST(PlotScale, ZoomKeepsAMinimumWidthInsideTheFullRange) {
  const ViewRange full{0, 10, 0, 100};
  // At least a thousandth of the full range, around the selection's centre.
  ViewRange view = ZoomToSelection({5, 50}, {5.001, 50.01}, full, full);
  // The selection is 0.001 wide on x, against a minimum of 10 / 1000 = 0.01. So the view is 0.01
  // wide, centred on 5.0005. On y the selection is 0.01 against a minimum of 0.1, centred on
  // 50.005.
  EXPECT_NEAR(view.xmin, 4.9955, 1e-12);
  EXPECT_NEAR(view.xmax, 5.0055, 1e-12);
  EXPECT_NEAR(view.ymin, 49.955, 1e-12);
  EXPECT_NEAR(view.ymax, 50.055, 1e-12);
  view = ZoomToSelection({5, 50}, {5.1, 51}, full, full);  // wide enough: taken as it is
  EXPECT_NEAR(view.xmin, 5, 1e-12);
  EXPECT_NEAR(view.xmax, 5.1, 1e-12);

  view = ZoomToSelection({0.001, 0.01}, {0, 0}, full, full);  // pushed back inside
  // The minimum width centred on 0.0005 would start at -0.0045, so it is shifted right to begin at
  // 0.
  EXPECT_NEAR(view.xmin, 0, 1e-12);
  EXPECT_NEAR(view.xmax, 0.01, 1e-12);

  view = ZoomToSelection({-5, 20}, {3, 70}, full, full);  // clipped to the full range
  EXPECT_EQ(view.xmin, 0);
  EXPECT_EQ(view.xmax, 3);

  const ViewRange current{1, 2, 10, 20};
  // A selection with no size leaves the current view unchanged.
  view = ZoomToSelection({3, 3}, {3, 3}, current, full);
  EXPECT_EQ(view.xmin, 1);
  EXPECT_EQ(view.ymax, 20);

  // Zooming out from the full range stays at the full range.
  view = ZoomOut({9.9, 50}, full, full);
  EXPECT_EQ(view.xmin, 0);
  EXPECT_EQ(view.xmax, 10);
  // The 1-wide and 10-wide view doubles around the click, to 8.8..10.8 and 35..55. The x side is
  // then shifted back inside the full range, giving 8..10.
  view = ZoomOut({9.8, 45}, ViewRange{4, 5, 40, 50}, full);
  EXPECT_NEAR(view.xmin, 8, 1e-12);
  EXPECT_NEAR(view.xmax, 10, 1e-12);
  EXPECT_NEAR(view.ymin, 35, 1e-12);
  EXPECT_NEAR(view.ymax, 55, 1e-12);
}

// After a new analysis a zoomed axis keeps its view as far as the new range
// holds it; an axis that showed everything shows the new everything.
TEST(PlotScale, ViewAfterRefillKeepsAZoomInsideTheNewRange) {
  // In "sliver too thin", clipping would leave x at 4..4.0005, and the case expects the whole new
  // x range instead. An axis that showed the whole old range takes the whole new one.
  const ViewRange oldFull{0, 10, 0, 100};
  const struct {
    const char* what;
    ViewRange view, newFull, expected;
  } cases[] = {
      {"unzoomed follows", oldFull, {0, 12, 0, 80}, {0, 12, 0, 80}},
      {"zoom kept", {2, 3, 40, 50}, {0, 12, 0, 80}, {2, 3, 40, 50}},
      {"zoom clipped", {8, 11, 70, 90}, {0, 9, 0, 80}, {8, 9, 70, 80}},
      {"zoom left outside", {8, 10, 40, 50}, {0, 5, 0, 100}, {0, 5, 40, 50}},
      {"sliver too thin", {4, 5, 40, 50}, {0, 4.0005, 0, 100}, {0, 4.0005, 40, 50}},
      {"one axis zoomed", {0, 10, 40, 50}, {-1, 20, 0, 200}, {-1, 20, 40, 50}},
  };
  for (const auto& c : cases) {
    const ViewRange got = ViewAfterRefill(c.view, oldFull, c.newFull);
    EXPECT_DOUBLE_EQ(got.xmin, c.expected.xmin) << c.what;
    EXPECT_DOUBLE_EQ(got.xmax, c.expected.xmax) << c.what;
    EXPECT_DOUBLE_EQ(got.ymin, c.expected.ymin) << c.what;
    EXPECT_DOUBLE_EQ(got.ymax, c.expected.ymax) << c.what;
  }
}

// p-y curves end in far tail points; the working range leaves them out.
TEST(PlotScale, WorkingRangeLeavesFarTailPointsOut) {
  TLine curve;
  curve.Points = {{-4, -90}, {-0.04, -80}, {-0.02, -60}, {0, 0}, {0.02, 60}, {0.04, 80}, {4, 90}};
  const auto full = GroupRangesFor({curve});
  const auto working = WorkingRangesFor({curve});
  ASSERT_TRUE(full && working);
  EXPECT_DOUBLE_EQ(full->x.min, -4);
  EXPECT_DOUBLE_EQ(full->x.max, 4);
  // The points at ±4 are left out, so the working x range is the inner ±0.04.
  EXPECT_NEAR(working->x.min, -0.04, 1e-12);
  EXPECT_NEAR(working->x.max, 0.04, 1e-12);

  // Several tail points on each side, as generated curves have.
  TLine generated;
  for (double x :
       {-36.5, -24.4, -12.4, -0.45, -0.2, -0.15, -0.1, -0.05, 0.0, 0.05, 0.1, 0.15, 0.2, 0.45, 12.4, 24.4, 36.5})
    generated.Points.push_back({x, x < 0 ? -500.0 : 500.0});
  const auto generatedRange = WorkingRangesFor({generated});
  ASSERT_TRUE(generatedRange);
  // The inner points reach ±0.45, and the working range rounds these out to ±0.5.
  EXPECT_NEAR(generatedRange->x.min, -0.5, 1e-12);
  EXPECT_NEAR(generatedRange->x.max, 0.5, 1e-12);

  TLine even;
  even.Points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  const auto same = WorkingRangesFor({even});
  ASSERT_TRUE(same);
  // With evenly spaced points nothing is treated as a tail, so the working range equals the full
  // group range.
  EXPECT_DOUBLE_EQ(same->x.max, GroupRangesFor({even})->x.max);
}

}  // namespace
}  // namespace dorvik
