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

TEST(SideViewGeometry, EnglishSandLayerBelowTheExcavation) {
  ProjectFixture fixture;
  const TSideViewScene scene = BuildSideViewScene(*fixture.project);
  EXPECT_DOUBLE_EQ(scene.margin, 48);
  EXPECT_DOUBLE_EQ(scene.halfWidth, 3);
  EXPECT_DOUBLE_EQ(scene.world.xmin, -3.15);
  EXPECT_DOUBLE_EQ(scene.world.xmax, 3.15);
  EXPECT_DOUBLE_EQ(scene.world.ymin, 0);
  EXPECT_DOUBLE_EQ(scene.world.ymax, 1.05 * 528);
  ASSERT_EQ(scene.layers.size(), 1u);
  EXPECT_DOUBLE_EQ(scene.layers[0].top, 48);
  EXPECT_DOUBLE_EQ(scene.layers[0].bottom, 408);  // below the excavation at 168
  EXPECT_EQ(scene.layers[0].name, "Sand");
  EXPECT_EQ(scene.layers[0].parameters, "\xC3\xB8= 35; gamma= 0.0694");

  // The bottom line runs across the full width, the excavation level only
  // across the right half.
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
  const int wall = ScreenX(view, 500, 0);
  const int bottom = ScreenY(view, 500, 408);
  const int excavation = ScreenY(view, 500, 168);
  EXPECT_TRUE(IsDark(image, wall + 30, bottom));
  EXPECT_TRUE(IsDark(image, wall - 30, bottom));
  EXPECT_TRUE(IsDark(image, wall + 30, excavation));
  EXPECT_FALSE(IsDark(image, wall - 30, excavation));
  // The wall is filled down to its toe.
  EXPECT_TRUE(IsDark(image, wall, ScreenY(view, 500, 500)));
  EXPECT_FALSE(IsDark(image, wall, ScreenY(view, 500, 540)));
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
  EXPECT_EQ(ScreenX(wide, 400, 0), 200);
  EXPECT_EQ(ScreenY(wide, 400, 3), 100);
  TSideViewScene scene;
  scene.margin = 1.2;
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
  for (const auto& c : cases) {
    EXPECT_EQ(SoilName(c.type), c.name);
    EXPECT_EQ(SoilParameterLine(c.type, c.values), c.line) << c.type;
  }
  EXPECT_EQ(Digits15(1.0 / 3), "0.333333333333333");
}

TEST(SideViewGeometry, MarksFollowTheirSwitchesAndSpringsStayAboveTheExcavation) {
  ProjectFixture fixture;
  TProgramData& p = *fixture.project;
  TGridTable& springs = p.Table(TableRole::SoilStrength);
  springs.SetRowCount(3);
  springs.Data(1, 0).SetInteger(2);   // 24 in: above the excavation at 120 in
  springs.Data(1, 1).SetInteger(10);  // 120 in: at the excavation, not above it
  springs.Data(1, 2).SetInteger(30);
  TGridTable& restraints = p.Table(TableRole::Soillayer);
  restraints.SetRowCount(1);
  restraints.Data(1, 0).SetInteger(40);
  EXPECT_TRUE(BuildSideViewScene(p).springDepths.empty());
  EXPECT_TRUE(BuildSideViewScene(p).restraintDepths.empty());
  EXPECT_TRUE(BuildSideViewScene(p).pyDepths.empty());
  p.ApplySprings = true;
  p.ApplyRestraints = true;
  p.MaxPressurePoints = 2;  // a plot data file with pressure points was read
  const TSideViewScene scene = BuildSideViewScene(p);
  EXPECT_EQ(scene.springDepths, std::vector<double>{24 + 48});
  EXPECT_EQ(scene.restraintDepths, std::vector<double>{480 + 48});
  EXPECT_EQ(scene.pyDepths.size(), static_cast<std::size_t>(p.Table(TableRole::PYCurves2).RowCount()));
  // Without generated curves or pressure the layers are not drawn.
  p.GeneratePY = false;
  p.EarthPressureChoice = 1;
  EXPECT_FALSE(BuildSideViewScene(p).drawLayers);
}

TEST(SideViewWindow, ZeroFreeHeightStillShowsTheWall) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  fixture.project->FreeHeight = 0;
  TDlgSideView view(*fixture.project);
  view.resize(500, 500);
  view.show();
  EXPECT_FALSE(IsDegenerate(view.View()));
  const QImage image = view.RenderImage(QSize(400, 400));
  TSideViewPaintSetup setup;
  setup.width = setup.height = 400;
  setup.font = view.Canvas()->font();
  const TWorldWindow window = SideWindow(view.Scene(), setup);
  EXPECT_TRUE(IsDark(image, ScreenX(window, 400, 0), ScreenY(window, 400, 300)));
}

TEST(SideViewWindow, AWallThatIsNotANumberIsReportedAndClosed) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  auto* view = new TDlgSideView(*fixture.project);
  QStringList messages;
  view->ShowMessage = [&](const QString& message) { messages << message; };
  QPointer<TDlgSideView> alive(view);
  view->show();
  fixture.project->FreeHeight = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(view->FormActivate());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The wall geometry cannot be drawn")) << messages[0].toStdString();
  QApplication::processEvents();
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
  TGridTable& tiebacks = p.Table(TableRole::TiebackTable1);
  tiebacks.SetRowCount(1);
  tiebacks.Data(0, 0).SetFloat(6);   // depth, ft
  tiebacks.Data(3, 0).SetFloat(20);  // free length, ft
  tiebacks.Data(4, 0).SetFloat(15);  // degrees below the horizontal
  p.WaterDepthBackfill = 96;         // in
  TDlgSideView view(p);
  view.show();
  const TSideViewScene& scene = view.Scene();
  ASSERT_EQ(scene.tiebacks.size(), 1u);
  EXPECT_DOUBLE_EQ(scene.tiebacks[0].depth, 72 + 48);
  EXPECT_DOUBLE_EQ(scene.tiebacks[0].length, 240);
  EXPECT_DOUBLE_EQ(scene.tiebacks[0].angle, 15);
  ASSERT_TRUE(scene.waterBackfill.has_value());
  EXPECT_EQ(ShownLength(scene, *scene.waterBackfill), "8.00 ft");
  EXPECT_EQ(ShownLength(scene, scene.wallLength), "40.00 ft");

  QImage previous;
  int previousHeight = 0;
  for (const QSize size : {QSize(280, 320), QSize(620, 660), QSize(1400, 900)}) {
    TSideViewPaintSetup setup;
    setup.width = size.width();
    setup.height = size.height();
    setup.font = view.Canvas()->font();
    const TWorldWindow window = SideWindow(scene, setup);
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
    const int x = ScreenX(window, size.width(), -scene.halfWidth - 120 * std::cos(angle));
    const int y = ScreenY(window, size.height(), 120 + 120 * std::sin(angle));
    bool tieback = false;
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QRgb c = image.pixel(x + dx, y + dy);
        tieback = tieback || (qRed(c) > 120 && qRed(c) < 180 && qBlue(c) < 60);
      }
    EXPECT_TRUE(tieback) << size.width();
    previous = image;
  }
  previous.save(QString::fromStdString((testing::ScreenshotFolder() / "side-view.png").string()));

  // The depth under the mouse in the caption.
  view.resize(620, 660);
  QApplication::processEvents();
  const int canvasHeight = view.Canvas()->height();
  QMouseEvent move(QEvent::MouseMove, QPointF(10, canvasHeight / 2), QPointF(10, canvasHeight / 2), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.Canvas(), &move);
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
  view.PrintTo(printer);
  EXPECT_EQ(printer.docName(), "Soil-Pile Profile");
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

}  // namespace
}  // namespace dorvik
