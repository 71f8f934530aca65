/*
 * Draws the side view into images and checks pixels at points computed with SideWindow, ScreenX
 * and ScreenY from the same scene and setup, so each probe follows the drawing at any size. The
 * window tests build TDlgSideView on the shared project fixture, render it through RenderImage,
 * and probe its caption, its handling of a wall that cannot be drawn, and its printout. Each test
 * calls EnsureApplication before creating any widget or painter, since Qt needs an application
 * object first.
 */
#include "gui/views/PileSide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <limits>
#include <filesystem>

#include "gui/views/SideViewPainter.h"
#include "tests/gui/views/ViewsTestSupport.h"

namespace dorvik {
namespace {

using testing::IsDark;
using testing::ProjectFixture;

TEST(SideViewPainter, TheBottomLineSpansTheWallAndTheExcavationLevelOnlyItsSide) {
  ProjectFixture fixture;
  const TSideViewScene scene = BuildSideViewScene(*fixture.project);
  // The bottom line of the sand layer (408) runs across the full width, the
  // excavation level only across the right half.
  testing::EnsureApplication();
  TSideViewPaintSetup setup;
  setup.width = 500;
  setup.height = 500;
  const TWorldWindow view = SideWindow(scene, setup);
  QImage image(500, 500, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintSideView(painter, scene, setup);
  }
  // x = 0 is the wall's centre line, and the probes 30 pixels either side fall on its left and
  // right; the excavation level should appear only on the right.
  const int wall = ScreenX(view, 500, 0);
  const int bottom = ScreenY(view, 500, 408);
  // 168 is the 48 margin plus the 120 in free height.
  const int excavation = ScreenY(view, 500, 168);
  EXPECT_TRUE(IsDark(image, wall + 30, bottom));
  EXPECT_TRUE(IsDark(image, wall - 30, bottom));
  EXPECT_TRUE(IsDark(image, wall + 30, excavation));
  EXPECT_FALSE(IsDark(image, wall - 30, excavation));
  // The wall is filled down to its toe.
  EXPECT_TRUE(IsDark(image, wall, ScreenY(view, 500, 500)));
  EXPECT_FALSE(IsDark(image, wall, ScreenY(view, 500, 540)));
}

TEST(SideViewWindow, ZeroFreeHeightStillShowsTheWall) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  fixture.project->FreeHeight = 0;
  TDlgSideView view(*fixture.project);
  view.resize(500, 500);
  view.show();
  // A zero free height must still give the view a window with extent.
  EXPECT_FALSE(IsDegenerate(view.View()));
  const QImage image = view.RenderImage(QSize(400, 400));
  TSideViewPaintSetup setup;
  setup.width = setup.height = 400;
  // The canvas font goes into the setup so the window computed here uses the same font as the
  // view's own rendering; depth 300 lies within the wall.
  setup.font = view.Canvas()->font();
  const TWorldWindow window = SideWindow(view.Scene(), setup);
  EXPECT_TRUE(IsDark(image, ScreenX(window, 400, 0), ScreenY(window, 400, 300)));
}

TEST(SideViewWindow, AWallThatIsNotANumberIsReportedAndClosed) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  // The view is created with new because it is expected to delete itself; the QPointer turns null
  // once that happens.
  auto* view = new TDlgSideView(*fixture.project);
  QStringList messages;
  // Messages are collected instead of shown, so nothing blocks and the text can be checked.
  view->ShowMessage = [&](const QString& message) { messages << message; };
  QPointer<TDlgSideView> alive(view);
  view->show();
  // The NaN is set after show, so the FormActivate call below is the one that meets it.
  fixture.project->FreeHeight = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(view->FormActivate());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The wall geometry cannot be drawn")) << messages[0].toStdString();
  QApplication::processEvents();
  // processEvents alone does not run deferred deletions; this call does, which lets the pointer
  // turn null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());  // closed and deleted
}

// Whatever the window's size, the layer labels stay in their column left of
// the wall and the dimensions right of the drawing; the tiebacks, water
// levels and dimensions are drawn with their units.
TEST(SideViewWindow, LabelsNeverOverprintTheWallAndTheDrawingScales) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  TProgramData& p = *fixture.project;
  p.ApplyTiebacks = true;
  TGridTable& tiebacks = p.Table(TableRole::Tiebacks);
  tiebacks.SetRowCount(1);
  tiebacks.Data(0, 0).SetFloat(6);   // depth, ft
  tiebacks.Data(3, 0).SetFloat(20);  // free length, ft
  tiebacks.Data(4, 0).SetFloat(15);  // degrees below the horizontal
  p.WaterDepthBackfill = 96;         // in
  TDlgSideView view(p);
  view.show();
  const TSideViewScene& scene = view.Scene();
  ASSERT_EQ(scene.tiebacks.size(), 1u);
  // Feet become inches: 6 ft is 72 in, shifted by the 48 margin; the 20 ft free length is 240 in.
  EXPECT_DOUBLE_EQ(scene.tiebacks[0].depth, 72 + 48);
  EXPECT_DOUBLE_EQ(scene.tiebacks[0].length, 240);
  EXPECT_DOUBLE_EQ(scene.tiebacks[0].angle, 15);
  ASSERT_TRUE(scene.waterBackfill.has_value());
  // ShownLength turns inches back into feet with two decimals: 96 in shows as 8.00 ft and 480 in
  // as 40.00 ft.
  EXPECT_EQ(ShownLength(scene, *scene.waterBackfill), "8.00 ft");
  EXPECT_EQ(ShownLength(scene, scene.wallLength), "40.00 ft");

  QImage previous;
  int previousHeight = 0;
  // The sizes go smallest first, so each wall height can be compared with the one before it.
  for (const QSize size : {QSize(280, 320), QSize(620, 660), QSize(1400, 900)}) {
    TSideViewPaintSetup setup;
    setup.width = size.width();
    setup.height = size.height();
    setup.font = view.Canvas()->font();
    const TWorldWindow window = SideWindow(scene, setup);
    // The rooms are the pixel widths kept for the labels on the left and the dimensions on the
    // right; the wall edges must fall between them.
    const TSideRooms rooms = SideRooms(scene, QFontMetrics(setup.font), size.width());
    const int wallLeft = ScreenX(window, size.width(), -scene.halfWidth);
    const int wallRight = ScreenX(window, size.width(), scene.halfWidth);
    EXPECT_GT(wallLeft, rooms.left) << size.width();
    EXPECT_LT(wallRight, size.width() - rooms.right) << size.width();
    // The drawing fills the height: the wall grows with the window.
    const int wallHeight =
        ScreenY(window, size.height(), scene.margin + scene.wallLength) - ScreenY(window, size.height(), scene.margin);
    EXPECT_GT(wallHeight, previousHeight) << size.width();
    previousHeight = wallHeight;
    const QImage image = view.RenderImage(size);
    EXPECT_TRUE(IsDark(image, ScreenX(window, size.width(), 0), ScreenY(window, size.height(), 300)));
    // The tieback leaves the wall into the backfill, downward.
    const double angle = 15 * 3.14159265358979 / 180;
    // This is a point 120 in along the tieback from the wall's left face at depth 120, at 15
    // degrees below horizontal, halfway along its 240 in free length.
    const int x = ScreenX(window, size.width(), -scene.halfWidth - 120 * std::cos(angle));
    const int y = ScreenY(window, size.height(), 120 + 120 * std::sin(angle));
    bool tieback = false;
    // A 5 by 5 patch absorbs rounding; a pixel with red between 120 and 180 and little blue counts
    // as the tieback.
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QRgb c = image.pixel(x + dx, y + dy);
        tieback = tieback || (qRed(c) > 120 && qRed(c) < 180 && qBlue(c) < 60);
      }
    EXPECT_TRUE(tieback) << size.width();
    previous = image;
  }
  // Only the largest rendering is kept as the screenshot.
  previous.save(QString::fromStdString((testing::ScreenshotFolder() / "side-view.png").string()));

  // The depth under the mouse in the caption.
  view.resize(620, 660);
  QApplication::processEvents();
  // The canvas height is used, not the window's, because the caption's depth is measured on the
  // canvas.
  const int canvasHeight = view.Canvas()->height();
  QMouseEvent move(QEvent::MouseMove, QPointF(10, canvasHeight / 2), QPointF(10, canvasHeight / 2), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.Canvas(), &move);
  // The caption must equal what DepthCaption gives for the same pixel row under the view's current
  // window.
  EXPECT_EQ(view.windowTitle().toStdString(), *DepthCaption(view.Scene(), view.View(), canvasHeight, canvasHeight / 2));
  EXPECT_THAT(view.windowTitle().toStdString(), ::testing::StartsWith("  Depth: "));
}

TEST(SideViewWindow, PrintsALandscapePageTitledSoilPileProfile) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  TDlgSideView view(*fixture.project);
  view.resize(640, 560);
  const std::string pdf = (testing::ScreenshotFolder() / "side-view-print.pdf").string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  // The checks read back from the printer what PrintTo set on it; more than 500 bytes shows the
  // PDF holds a drawing.
  view.PrintTo(printer);
  EXPECT_EQ(printer.docName(), "Soil-Pile Profile");
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

}  // namespace
}  // namespace dorvik
