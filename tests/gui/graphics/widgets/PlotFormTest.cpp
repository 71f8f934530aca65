// The plot window: zooming down to a thousandth of the range and back out, the coordinate
// read-out, the legend toggling curves, the Plot menu's state, and a window
// for a graph without extent closing itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>
#include <limits>

#include "PlotTestSupport.h"
#include "gui/graphics/widgets/PlotForm.h"

namespace dorvik {
namespace {

// Truncates toward zero, which for on-screen coordinates drops the fraction of a pixel, so a world
// point converted here and back can be off by up to one pixel; the drag and readout tests allow
// for that.
QPoint toPoint(const ScreenPoint& p) { return QPoint(static_cast<int>(p.x), static_cast<int>(p.y)); }

// Fixture: a three-curve depth graph from test::DepthPlot(3), spanning 0 to 3 in x and 0 to 10 in
// depth, shown in an 800 by 600 form so each test can drive the canvas and then read the form's
// view ranges.
class PlotFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot = test::DepthPlot(3);
    form = std::make_unique<TPlotForm>(plot);
    // The unique_ptr owns the form, so Qt must not also delete it when it closes.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->resize(800, 600);
    form->show();
    // Lets the show and resize take effect, then paints once, so the canvas has been painted at
    // its final size before any test turns world points into pixels.
    QApplication::processEvents();
    form->Canvas()->repaint();
  }
  // The first panel's rectangle; a graph without the three-panel option has only this one.
  const PlotRect& rect() const { return form->Layout().panels.front(); }
  // World to canvas pixel through the first panel and its current, possibly zoomed, view; true is
  // the flag passed for graphs with XOnTop set, as DepthPlot sets it.
  QPoint at(double x, double y) const { return toPoint(WorldToScreen({x, y}, rect(), form->View().view[0], true)); }

  // The form works on this object: the legend and menus write into it, and tests change it and
  // then call CurvesChanged; it is declared before form so it is destroyed after it.
  TGraphPlot plot;
  std::unique_ptr<TPlotForm> form;
};

// The second box is only 0.0001 by 0.0001 world units, below a thousandth of the full range (3 /
// 1000 = 0.003 wide, 10 / 1000 = 0.01 high), so it is widened to exactly that size around the
// drag's centre near (1.51, 5.02).
TEST_F(PlotFormTest, TinyDragZoomsToOneThousandthAroundItsCentre) {
  const ViewRange full = form->View().full[0];
  ASSERT_DOUBLE_EQ(full.xmax, 3);
  ASSERT_DOUBLE_EQ(full.ymax, 10);
  // A small box is taken as it is (to the pixel).
  form->ZoomByDrag(at(1.5, 5), at(1.52, 5.05));
  const ViewRange box = form->View().view[0];
  // The tolerances absorb the one-pixel truncation of both corners.
  EXPECT_NEAR(box.xmax - box.xmin, 0.02, 0.01);
  EXPECT_NEAR(box.ymax - box.ymin, 0.05, 0.03);
  // Within it, a drag of a pixel is widened to a thousandth of the full range.
  form->ZoomByDrag(at(1.51, 5.02), at(1.5101, 5.0201));
  const ViewRange view = form->View().view[0];
  EXPECT_NEAR(view.xmax - view.xmin, 3.0 / 1000, 1e-9);
  EXPECT_NEAR(view.ymax - view.ymin, 10.0 / 1000, 1e-9);
  EXPECT_NEAR((view.xmin + view.xmax) / 2, 1.51, 0.001);
  EXPECT_NEAR((view.ymin + view.ymax) / 2, 5.02, 0.002);

  // A release at the start point changes nothing.
  form->ZoomByDrag(at(1.5, 5), at(1.5, 5));
  EXPECT_EQ(form->View().view[0].xmin, view.xmin);
}

// The same zoom driven by real mouse events; the view ends on the dragged box (0.5 to 1.5 by 2 to
// 6) within pixel tolerance.
TEST_F(PlotFormTest, RubberBandDragWithTheMouseZooms) {
  QTest::mousePress(form->Canvas(), Qt::LeftButton, {}, at(0.5, 2));
  QTest::mouseMove(form->Canvas(), at(1.5, 6));
  QTest::mouseRelease(form->Canvas(), Qt::LeftButton, {}, at(1.5, 6));
  const ViewRange view = form->View().view[0];
  EXPECT_NEAR(view.xmin, 0.5, 0.02);
  EXPECT_NEAR(view.xmax, 1.5, 0.02);
  EXPECT_NEAR(view.ymin, 2, 0.05);
  EXPECT_NEAR(view.ymax, 6, 0.05);
}

// At full range a zoom-out leaves the view equal to the full range exactly; after zooming to the 1
// by 2 box, one zoom-out doubles it to 2 by 4.
TEST_F(PlotFormTest, RightClickZoomsOutButNeverBeyondTheFullRange) {
  const ViewRange full = form->View().full[0];
  QTest::mouseClick(form->Canvas(), Qt::RightButton, {}, at(2.95, 5));
  EXPECT_EQ(form->View().view[0].xmin, full.xmin);
  EXPECT_EQ(form->View().view[0].xmax, full.xmax);

  form->ZoomByDrag(at(1, 4), at(2, 6));
  // Painted with the zoomed view before the zoom-out pixel is used, as the fixture paints before
  // its first use.
  form->Canvas()->repaint();
  form->ZoomOutAt(at(1.5, 5));
  const ViewRange view = form->View().view[0];
  EXPECT_NEAR(view.xmax - view.xmin, 2, 0.05);
  EXPECT_NEAR(view.ymax - view.ymin, 4, 0.1);
}

// A live analysis refills the curves: the zoomed view stays where the
// engineer put it, the full range follows the new curves.
TEST_F(PlotFormTest, ARefillKeepsTheZoomAndTheFullRangeFollows) {
  form->ZoomByDrag(at(1, 4), at(2, 6));
  const ViewRange zoomed = form->View().view[0];
  // Every group 1 curve gets five points; curve c then runs from (0, 0) to (2 (c + 1), 20), so the
  // third curve sets the new full range to 6 by 20.
  plot.SetPointCount(1, 5);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 5; ++i)
      plot.Curve(1, c).Points[static_cast<std::size_t>(i)] = {2.0 * (c + 1) * i / 4, 20.0 * i / 4};
  form->CurvesChanged();
  EXPECT_DOUBLE_EQ(form->View().full[0].xmax, 6);
  EXPECT_DOUBLE_EQ(form->View().full[0].ymax, 20);
  // The zoomed box is kept as it was even though the full range grew.
  EXPECT_DOUBLE_EQ(form->View().view[0].xmin, zoomed.xmin);
  EXPECT_DOUBLE_EQ(form->View().view[0].ymax, zoomed.ymax);

  // Unzoomed, the view is the new full range.
  for (int click = 0; click < 5; ++click) {
    const ViewRange v = form->View().view[0];
    form->ZoomOutAt(at((v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2));
  }
  ASSERT_DOUBLE_EQ(form->View().view[0].xmax, 6);
  ASSERT_DOUBLE_EQ(form->View().view[0].ymax, 20);
  // Back to the 3 by 10 graph while unzoomed: the view follows the full range down rather than
  // staying at 6 by 20.
  plot = test::DepthPlot(3);
  form->CurvesChanged();
  EXPECT_DOUBLE_EQ(form->View().view[0].xmax, 3);
  EXPECT_DOUBLE_EQ(form->View().view[0].ymax, 10);
}

TEST_F(PlotFormTest, TitleShowsTheWorldCoordinatesUnderTheMouse) {
  const QPoint point = at(1.5, 5);
  // The expected title is built from the pixel converted back to world units, not from (1.5, 5),
  // because truncation moves the pixel slightly.
  const WorldPoint world = ScreenToWorld({point.x(), point.y()}, rect(), form->View().view[0], true);
  EXPECT_NEAR(world.y, 5, 0.05);
  QTest::mouseMove(form->Canvas(), point);
  form->ShowReadout(point);
  EXPECT_EQ(form->windowTitle().toStdString(), CoordinateReadout("Deflection vs Depth", world));
  // A point in the window's corner, away from the panel, restores the plain caption.
  form->ShowReadout(QPoint(1, 1));
  EXPECT_EQ(form->windowTitle(), "Deflection vs Depth");
}

TEST_F(PlotFormTest, DoubleClickOnTheLegendTogglesTheCurve) {
  QWidget* legend = form->LegendWidget();
  ASSERT_TRUE(legend->isVisible());
  // One and a half item heights down lands inside the second legend entry, whatever the font size.
  const int second = LegendItemHeight(plot, legend) * 3 / 2;
  QTest::mouseDClick(legend, Qt::LeftButton, {}, QPoint(10, second));
  // The double-click hides the second curve in the plot itself and unchecks its curve action in
  // step.
  EXPECT_FALSE(plot.Curve(1, 1).Shown);
  EXPECT_FALSE(form->CurveActions()[1]->isChecked());
  // A hidden curve keeps its legend entry but loses the " *" that marks shown curves.
  EXPECT_EQ(LegendEntries(plot)[1].text, "Load #2");
  form->CurveActions()[1]->trigger();
  EXPECT_TRUE(plot.Curve(1, 1).Shown);
}

// QRect's right() and bottom() are the last pixel inside, so 1 is added before comparing with the
// panel's edges.
TEST_F(PlotFormTest, LegendSitsAtTheBottomRightAndStaysInsideWhenDragged) {
  QWidget* legend = form->LegendWidget();
  EXPECT_EQ(legend->geometry().right() + 1, rect().right);
  EXPECT_EQ(legend->geometry().bottom() + 1, rect().bottom);
  QTest::mousePress(legend, Qt::LeftButton, {}, QPoint(5, 5));
  // A move 5000 pixels up and left with the button held; the drag is clamped so the legend stops
  // at its parent's top-left corner.
  QMouseEvent move(QEvent::MouseMove, QPointF(5 - 5000, 5 - 5000), legend->mapToGlobal(QPointF(-4995, -4995)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(legend, &move);
  QTest::mouseRelease(legend, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(legend->pos(), QPoint(0, 0));
  form->SetShowLegend(false);
  EXPECT_FALSE(legend->isVisible());
}

TEST_F(PlotFormTest, PlotMenuReflectsThePlotsOptions) {
  // DepthPlot has no group 2 entries, so the soil layer and wall items stay hidden.
  EXPECT_FALSE(form->MenuAction("actShowLayers")->isVisible());  // no soil strip entries
  EXPECT_FALSE(form->MenuAction("actShowWall")->isVisible());
  // Sets plot.Markers and checks only the matching marker item.
  form->SetMarkers(5);
  EXPECT_EQ(plot.Markers, 5);
  EXPECT_TRUE(form->MenuAction("mnuMarkers5")->isChecked());
  EXPECT_FALSE(form->MenuAction("mnuMarkers1")->isChecked());
  form->MenuAction("mnuFontSize20")->trigger();
  EXPECT_EQ(plot.SizeFont, 20);
  form->MenuAction("mnuLineWidth4")->trigger();
  EXPECT_EQ(plot.WidthLine, 4);
  // With or without a printer (a PDF file then).
  EXPECT_TRUE(form->MenuAction("actPrint")->isEnabled());
  EXPECT_TRUE(form->MenuAction("actPageSetup")->isEnabled());
}

// Group 2 holds three entries and WallLineCount is 1, so both soil items are offered; the wall
// item stays disabled until layers are shown, and ShowFontWidth false hides the font size menu.
TEST(PlotFormOptions, SoilLayerAndWallItemsAreOfferedOnlyWithTheirEntries) {
  TGraphPlot plot = test::DepthPlot(1);
  plot.SetCurveCount(2, 3);
  plot.Curve(2, 0).Points = {{1, 8}};
  plot.Curve(2, 1).Points = {{0, 9}};
  plot.Curve(2, 2).Points = {{0, 3}};
  plot.WallLineCount = 1;
  plot.ShowFontWidth = false;
  TPlotForm form(plot);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(form.MenuAction("actShowLayers")->isVisible());
  EXPECT_TRUE(form.MenuAction("actShowWall")->isVisible());
  EXPECT_FALSE(form.MenuAction("actShowWall")->isEnabled());
  EXPECT_FALSE(form.MenuAction("mnuFontSize")->isVisible());
  form.MenuAction("actShowLayers")->trigger();
  EXPECT_TRUE(plot.ShowLayers);
  EXPECT_TRUE(form.MenuAction("actShowWall")->isEnabled());
}

// The second panel shows group 3, running from x = -500 to 0, so its middle pixel reads about
// -250, and the readout uses that panel's own view, view[1].
TEST(PlotFormOptions, ThreePanelReadoutUsesThePanelUnderTheMouse) {
  TGraphPlot plot = test::DepthPlot(1);
  plot.ShowThree = true;
  plot.SetCurveCount(3, 1);
  plot.Curve(3, 0).Points = {{-500, 0}, {0, 10}};
  plot.SetCurveCount(4, 1);
  plot.Curve(4, 0).Points = {{0, 0}, {40, 10}};
  TPlotForm form(plot);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  form.resize(900, 600);
  form.show();
  QApplication::processEvents();
  form.Canvas()->repaint();
  ASSERT_EQ(form.Layout().panels.size(), 3u);
  const PlotRect& second = form.Layout().panels[1];
  const QPoint middle((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  form.ShowReadout(middle);
  const WorldPoint world = ScreenToWorld({middle.x(), middle.y()}, second, form.View().view[1], true);
  EXPECT_NEAR(world.x, -250, 10);
  EXPECT_EQ(form.windowTitle().toStdString(), CoordinateReadout("Deflection vs Depth", world));
  // No zooming in the three-panel view.
  form.ZoomByDrag(middle, middle + QPoint(3, 3));
  EXPECT_EQ(form.View().view[1].xmin, form.View().full[1].xmin);
  EXPECT_EQ(form.View().view[0].xmax, form.View().full[0].xmax);
}

// An infinite x leaves the graph without extent; once shown in an MDI area, the form closes itself
// and its sub-window, which deletes itself on close.
TEST(PlotFormOptions, AWindowForAGraphWithoutExtentClosesItself) {
  TGraphPlot plot = test::DepthPlot(1, 2);
  plot.Curve(1, 0).Points[1].x = std::numeric_limits<double>::infinity();
  QMdiArea area;
  auto* form = new TPlotForm(plot);
  EXPECT_FALSE(form->HasExtent());
  QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  QPointer<TPlotForm> watched = form;
  // Up to five rounds of events and deferred deletions, stopping early once the sub-window is
  // gone; QPointer turns null when its object is deleted.
  for (int i = 0; i < 5 && sub; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(sub.isNull());
  EXPECT_TRUE(watched.isNull());
}

TEST(PlotFormOptions, SaveToFileWritesTheAttributesSize) {
  TGraphPlot plot = test::DepthPlot(2);
  TPlotForm form(plot);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  const QString file = QDir::temp().filePath("dorvik-plot-form-test.bmp");
  TSaveAttributes attributes;
  attributes.widthInches = 2;
  attributes.heightInches = 2;
  attributes.pixelsPerInch = 10;
  // An empty message means the file was written; 2 inches at 10 pixels per inch gives 20 by 20
  // pixels.
  ASSERT_EQ(form.SaveToFile(file, attributes), "");
  EXPECT_EQ(QImage(file).size(), QSize(20, 20));
  QFile::remove(file);
}

}  // namespace
}  // namespace dorvik
