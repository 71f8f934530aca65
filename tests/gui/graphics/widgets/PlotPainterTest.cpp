// Painting a graph into a picture: ranges of the panels, curves where their
// points lie, in their colours, nothing for one-point curves, axes that stay
// when every curve is hidden.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "PlotTestSupport.h"
#include "gui/graphics/widgets/PlotImage.h"
#include "gui/graphics/widgets/PlotPainter.h"
#include "gui/graphics/widgets/SoilFills.h"

namespace dorvik {
namespace {

using test::ColouredPixels;
using test::DepthPlot;
using test::HasColourNear;

// The panel shrunk by 2 pixels on each side, so frame and axis lines on its edge are not counted
// as curve pixels.
QRect inner(const PlotRect& r) { return QRect(QPoint(r.left + 2, r.top + 2), QPoint(r.right - 2, r.bottom - 2)); }

// The picture plus the layout the painter returned, so tests map world points through the same
// panel rectangles that were painted.
struct Painted {
  QImage image;
  PlotLayout layout;
};

// 3780 dots per metre is about 96 per inch; font sizes in points turn into pixels by this
// resolution, and the legend height test depends on it.
Painted paint(const TGraphPlot& plot, const PlotViewState& view, QSize size = {640, 480}) {
  Painted result{QImage(size, QImage::Format_RGB32), {}};
  result.image.setDotsPerMeterX(3780);  // 96 pixels per inch
  result.image.setDotsPerMeterY(3780);
  QPainter painter(&result.image);
  result.layout = PaintGraphPlot(&painter, result.image.rect(), plot, view);
  return result;
}

// Each panel's full range comes from its own group and is widened to a round figure: 3.7 becomes
// 4, 0.37 becomes 0.4, and group 3's -0.2 to -0.05 is stretched to reach 0; every view starts
// equal to its full range.
TEST(PlotView, RangesOfEachPanelComeFromItsOwnGroup) {
  TGraphPlot plot = DepthPlot(1, 2);
  plot.Curve(1, 0).Points = {{0, 0}, {3.7, 12}};
  plot.ShowThree = true;
  plot.SetCurveCount(3, 1);
  plot.Curve(3, 0).Points = {{-0.2, 0}, {-0.05, 1}};
  plot.SetCurveCount(4, 1);
  plot.Curve(4, 0).Points = {{0, 0}, {0.37, 1}};
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->panelCount, 3);
  EXPECT_DOUBLE_EQ(view->full[0].xmax, 4);
  EXPECT_DOUBLE_EQ(view->full[0].ymax, 12);
  EXPECT_DOUBLE_EQ(view->full[1].xmin, -0.2);
  EXPECT_DOUBLE_EQ(view->full[1].xmax, 0);
  EXPECT_NEAR(view->full[2].xmax, 0.4, 1e-12);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view->view[static_cast<std::size_t>(i)].xmin, view->full[static_cast<std::size_t>(i)].xmin);
    EXPECT_EQ(view->view[static_cast<std::size_t>(i)].ymax, view->full[static_cast<std::size_t>(i)].ymax);
  }
}

// An infinite coordinate in either x or y leaves no range to show, so no view is opened.
TEST(PlotView, AGraphWithoutExtentHasNoView) {
  TGraphPlot plot = DepthPlot(1, 2);
  plot.Curve(1, 0).Points[1] = {std::numeric_limits<double>::infinity(), 1};
  EXPECT_FALSE(OpenPlotView(plot));
  plot.Curve(1, 0).Points[1] = {1, -std::numeric_limits<double>::infinity()};
  EXPECT_FALSE(OpenPlotView(plot));
}

// The NaN point splits the blue curve into two single points, (0, 0) and (2, 10), and with markers
// off nothing coloured is drawn; the black curve has no spread between channels and is never
// counted.
TEST(PlotPainting, PointsThatAreNotNumbersBreakTheCurve) {
  TGraphPlot plot = DepthPlot(2, 3);
  plot.Markers = 0;
  plot.Curve(1, 1).Points = {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 5}, {2, 10}};
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  const Painted p = paint(plot, *view);
  // Both pieces of the blue curve are single points: nothing blue is drawn,
  // in particular no line towards a far-away stand-in for the missing point.
  EXPECT_EQ(ColouredPixels(p.image, p.image.rect()), 0);
  // A finite x joins the pieces into a line again; the same view and image size are reused.
  plot.Curve(1, 1).Points[1].x = 1;
  EXPECT_GT(ColouredPixels(paint(plot, *view).image, p.image.rect()), 0);
}

// In DepthPlot(2), curve index 1 (blue) runs to (2, 10) and so passes (1, 5); curve index 0
// (black) runs to (1, 10) and passes (0.5, 5); at depth 1 the blue curve is at x = 0.2, far from
// 1.8.
TEST(PlotPainting, CurvesAppearWhereTheirPointsLieInTheirColours) {
  const TGraphPlot plot = DepthPlot(2);
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  const Painted p = paint(plot, *view);
  const PlotRect& rect = p.layout.panels.front();
  // Curve 2 (blue) passes through (1, 5); curve 1 (black) through (0.5, 5).
  const ScreenPoint blue = WorldToScreen({1, 5}, rect, view->view[0], true);
  const ScreenPoint black = WorldToScreen({0.5, 5}, rect, view->view[0], true);
  EXPECT_TRUE(HasColourNear(p.image, blue.x, blue.y, QColor(0, 0, 255)));
  EXPECT_TRUE(HasColourNear(p.image, black.x, black.y, QColor(0, 0, 0)));
  // Far from both curves (upper right of the plot) no curve colour.
  const ScreenPoint empty = WorldToScreen({1.8, 1}, rect, view->view[0], true);
  EXPECT_FALSE(HasColourNear(p.image, empty.x, empty.y, QColor(0, 0, 255), 3));
}

TEST(PlotPainting, DepthGrowsUpwardWhenTheAxisIsAtTheBottom) {
  TGraphPlot plot = DepthPlot(2);
  plot.XOnTop = false;
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  const Painted p = paint(plot, *view);
  const PlotRect& rect = p.layout.panels.front();
  // With the axis at the bottom, depth 10 maps to the panel's top edge; the colour probe sits a
  // little left of and below that corner point, on the line.
  const ScreenPoint high = WorldToScreen({2, 10}, rect, view->view[0], false);
  EXPECT_NEAR(high.y, rect.top, 1);
  EXPECT_TRUE(HasColourNear(p.image, high.x - 2, high.y + 2, QColor(0, 0, 255), 3));

  // The x labels and caption sit below the plot, nothing above it.
  auto darkPixels = [&](const Painted& picture, int top, int bottom) {
    int count = 0;
    for (int y = std::max(0, top); y < std::min(picture.image.height(), bottom); ++y)
      for (int x = rect.left + 10; x < rect.right - 10; ++x)
        if (picture.image.pixelColor(x, y).lightness() < 128) ++count;
    return count;
  };
  EXPECT_EQ(darkPixels(p, 0, rect.top - 1), 0);
  EXPECT_GT(darkPixels(p, rect.bottom + 2, p.image.height()), 50);
  plot.XOnTop = true;
  const Painted onTop = paint(plot, *view);
  const PlotRect& topRect = onTop.layout.panels.front();
  EXPECT_GT(darkPixels(onTop, 0, topRect.top - 1), 50);
  EXPECT_EQ(darkPixels(onTop, topRect.bottom + 2, onTop.image.height()), 0);
}

// In DepthPlot(18), curve index i reaches x = 0.9 (i + 1) at depth 9, where each probe looks;
// seventeen colours mean index 17 wraps back to the colour of index 0.
TEST(PlotPainting, TheSeventeenColoursRepeatByListedPosition) {
  TGraphPlot plot = DepthPlot(18);
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  const Painted p = paint(plot, *view, {900, 700});
  const PlotRect& rect = p.layout.panels.front();
  struct Case {
    int curve;
    QColor colour;
  };
  // Curve 12 (position 11) is lime; positions 2 and 17 red and black again.
  for (const Case& c : {Case{11, QColor(0, 255, 0)}, Case{2, QColor(255, 0, 0)}, Case{16, QColor(0, 255, 255)}}) {
    const ScreenPoint at = WorldToScreen({(c.curve + 1) * 0.9, 9}, rect, view->view[0], true);
    EXPECT_TRUE(HasColourNear(p.image, at.x, at.y, c.colour)) << "curve " << c.curve;
  }
  EXPECT_EQ(CurveQColour(plot, 1, 17), QColor(0, 0, 0));
  // An unlisted curve before it moves every later curve one colour back.
  plot.Curve(1, 0).Listed = false;
  EXPECT_EQ(CurveQColour(plot, 1, 12), QColor(0, 255, 0));
}

// A one-point curve has no line to draw; with every curve hidden the panel interior has no colour,
// yet the left and bottom edges are still black axis lines.
TEST(PlotPainting, OnePointCurvesAndHiddenCurvesDrawNoCurveButKeepTheAxes) {
  TGraphPlot single = DepthPlot(3, 1);
  single.Curve(1, 0).Points[0] = {2, 3};
  const auto view = OpenPlotView(single);
  ASSERT_TRUE(view);
  const Painted one = paint(single, *view);
  EXPECT_EQ(ColouredPixels(one.image, inner(one.layout.panels.front())), 0);

  TGraphPlot hidden = DepthPlot(3);
  for (int c = 0; c < 3; ++c) hidden.Curve(1, c).Shown = false;
  const Painted none = paint(hidden, *OpenPlotView(hidden));
  const PlotRect& rect = none.layout.panels.front();
  EXPECT_EQ(ColouredPixels(none.image, inner(rect)), 0);
  EXPECT_EQ(none.image.pixelColor(rect.left, (rect.top + rect.bottom) / 2), QColor(Qt::black));
  EXPECT_EQ(none.image.pixelColor((rect.left + rect.right) / 2, rect.bottom), QColor(Qt::black));
}

// Only the blue curve of 21 points is shown; markers off draws the bare line, and a smaller
// non-zero spacing adds more markers, so more coloured pixels.
TEST(PlotPainting, MarkersFollowTheSpacing) {
  TGraphPlot plot = DepthPlot(2, 21);
  plot.Curve(1, 0).Shown = false;  // only the blue curve
  const auto view = OpenPlotView(plot);
  plot.Markers = 0;
  const int bare = ColouredPixels(paint(plot, *view).image, QRect(0, 0, 640, 480));
  plot.Markers = 10;
  const int sparse = ColouredPixels(paint(plot, *view).image, QRect(0, 0, 640, 480));
  plot.Markers = 1;
  const int dense = ColouredPixels(paint(plot, *view).image, QRect(0, 0, 640, 480));
  EXPECT_LT(bare, sparse);
  EXPECT_LT(sparse, dense);
}

// Groups 3 and 4 copy group 1's curves; hiding the blue curve in group 3 leaves only black there,
// which counts as no colour, so the middle panel shows zero.
TEST(PlotPainting, ThreePanelsEachDrawTheirGroup) {
  TGraphPlot plot = DepthPlot(2);
  plot.ShowThree = true;
  for (int group : {3, 4}) {
    plot.SetCurveCount(group, 2);
    for (int c = 0; c < 2; ++c) plot.Curve(group, c).Points = plot.Curve(1, c).Points;
  }
  plot.Curve(3, 1).Shown = false;
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  const Painted p = paint(plot, *view, {900, 500});
  ASSERT_EQ(p.layout.panels.size(), 3u);
  EXPECT_GT(ColouredPixels(p.image, inner(p.layout.panels[0])), 0);
  EXPECT_EQ(ColouredPixels(p.image, inner(p.layout.panels[1])), 0);
  EXPECT_GT(ColouredPixels(p.image, inner(p.layout.panels[2])), 0);
}

// Group 2 entries set layer fills down to 4 and 10, the wall down to 9 and the excavation at 3;
// the wall is drawn grey (128, 128, 128) at the strip's middle on the panel's depth scale, down to
// 9 and not below.
TEST(PlotPainting, SoilStripFillsLayersAndDrawsTheWall) {
  TGraphPlot plot = DepthPlot(1);
  plot.ShowLayers = true;
  plot.ShowWall = true;
  plot.SetCurveCount(2, 4);
  plot.Curve(2, 0).Points = {{3, 4}};   // cross hatching down to 4
  plot.Curve(2, 1).Points = {{7, 10}};  // sand texture down to 10
  plot.Curve(2, 2).Points = {{0, 9}};   // the wall, down to 9
  plot.Curve(2, 3).Points = {{0, 3}};   // excavation level
  plot.WallLineCount = 2;
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  const Painted p = paint(plot, *view);
  ASSERT_TRUE(p.layout.strip);
  const PlotRect& strip = *p.layout.strip;
  const PlotRect& panel = p.layout.panels.front();
  const int wallX = strip.left + (strip.right - strip.left) / 2;
  const int at5 = static_cast<int>(WorldToScreen({0, 5}, panel, view->view[0], true).y);
  EXPECT_EQ(p.image.pixelColor(wallX, at5), QColor(128, 128, 128));
  const int below = static_cast<int>(WorldToScreen({0, 9.5}, panel, view->view[0], true).y);
  EXPECT_NE(p.image.pixelColor(wallX, below), QColor(128, 128, 128));

  // With ShowWall off the same pixel is no longer wall grey.
  plot.ShowWall = false;
  const Painted noWall = paint(plot, *view);
  EXPECT_NE(noWall.image.pixelColor(wallX, at5), QColor(128, 128, 128));
}

// 90 pixels at 96 per inch is under an inch wide, so nothing is drawn and the white background
// stays; every 7th row and 3rd column is sampled.
TEST(PlotPainting, APictureSmallerThanAnInchStaysWhite) {
  const TGraphPlot plot = DepthPlot(2);
  const Painted p = paint(plot, *OpenPlotView(plot), {90, 400});
  for (int y = 0; y < 400; y += 7)
    for (int x = 0; x < 90; x += 3) ASSERT_EQ(p.image.pixelColor(x, y), QColor(Qt::white));
}

// A hidden curve keeps its entry without the star, an unlisted one gets none; the legend is two
// item heights plus 3 pixels.
TEST(PlotPainting, LegendListsShownCurvesWithAStar) {
  TGraphPlot plot = DepthPlot(3);
  plot.Curve(1, 1).Shown = false;
  plot.Curve(1, 2).Listed = false;
  const std::vector<LegendEntry> entries = LegendEntries(plot);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "Load #1 *");
  EXPECT_EQ(entries[1].text, "Load #2");
  EXPECT_EQ(entries[1].colour, QColor(0, 0, 255));
  QImage device(10, 10, QImage::Format_RGB32);
  device.setDotsPerMeterX(3780);
  device.setDotsPerMeterY(3780);
  EXPECT_EQ(LegendSize(plot, &device).height(), 2 * LegendItemHeight(plot, &device) + 3);
  // 11 points at 96 pixels per inch: items 1.5 x 11 pt = 22 pixels high.
  EXPECT_EQ(LegendItemHeight(plot, &device), 22);
}

}  // namespace
}  // namespace dorvik

namespace dorvik {
namespace {

// Codes 1 to 12 each give a fill that differs from code 0's and from every other code's; codes 0,
// 13 and -1 leave a white picture unchanged.
TEST(SoilFills, EverySoilCodeHasItsOwnFillAndOtherCodesNone) {
  auto filled = [](int code) {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(image.rect(), SoilFillBrush(code, 96));
    return image;
  };
  std::vector<QImage> fills;
  for (int code = 1; code <= 12; ++code) {
    fills.push_back(filled(code));
    EXPECT_NE(fills.back(), filled(0)) << "code " << code;
    for (int earlier = 1; earlier < code; ++earlier)
      EXPECT_NE(fills.back(), fills[static_cast<std::size_t>(earlier - 1)]) << code << " and " << earlier;
  }
  QImage white(48, 48, QImage::Format_RGB32);
  white.fill(Qt::white);
  for (int code : {0, 13, -1}) EXPECT_EQ(filled(code), white) << "code " << code;
}

}  // namespace
}  // namespace dorvik
