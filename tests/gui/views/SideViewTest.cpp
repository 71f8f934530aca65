#include "gui/views/PileSide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  setup.width = 400;
  setup.height = 400;
  setup.view = ViewWindow(scene.world, 400, 400);
  QImage image(400, 400, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintSideView(painter, scene, setup);
  }
  const int bottom = SideY(setup, 408);
  const int excavation = SideY(setup, 168);
  EXPECT_TRUE(IsDark(image, 390, bottom));
  EXPECT_TRUE(IsDark(image, 100, bottom));
  EXPECT_TRUE(IsDark(image, 390, excavation));
  EXPECT_FALSE(IsDark(image, 100, excavation));
  // The wall is filled down to its toe.
  EXPECT_TRUE(IsDark(image, 200, SideY(setup, 500)));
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

TEST(SideViewWindow, ZeroFreeHeightStaysBlankWithoutDepth) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  fixture.project->FreeHeight = 0;
  TDlgSideView view(*fixture.project);
  view.resize(500, 500);
  view.show();
  EXPECT_TRUE(IsDegenerate(view.View()));
  const QImage image = view.RenderImage(QSize(300, 300));
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 300; x += 7) ASSERT_FALSE(IsDark(image, x, y)) << x << "," << y;
  view.setWindowTitle("Side View");
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.Canvas(), &move);
  EXPECT_EQ(view.windowTitle(), "Side View");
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

TEST(SideViewWindow, HatchMarksOrSlopeAndTheDepthCaption) {
  testing::EnsureApplication();
  ProjectFixture fixture;
  TDlgSideView view(*fixture.project);
  view.resize(640, 560);
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.Heading()->text(), "Wall Profile");
  const QSize size(600, 600);
  const TWorldWindow viewWindow = ViewWindow(view.Scene().world, 600, 600);
  const int top = ScreenY(viewWindow, 600, 48);
  const QImage flat = view.RenderImage(size);
  // Hatch mark i = 1 runs from (120, top) to (135, top + 5).
  EXPECT_TRUE(IsDark(flat, 127, top + 2) || IsDark(flat, 128, top + 3));
  fixture.project->BackfillSlope = 10;
  view.FormActivate();
  const QImage sloped = view.RenderImage(size);
  EXPECT_FALSE(IsDark(sloped, 127, top + 2) || IsDark(sloped, 128, top + 3));
  flat.save(QString::fromStdString((testing::ScreenshotFolder() / "side-view.png").string()));

  const int canvasHeight = view.Canvas()->height();
  const double depth = WorldY(view.View(), canvasHeight, canvasHeight / 2) - 48;
  QMouseEvent move(QEvent::MouseMove, QPointF(10, canvasHeight / 2), QPointF(10, canvasHeight / 2), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.Canvas(), &move);
  EXPECT_EQ(view.windowTitle().toStdString(), *DepthCaption(view.Scene(), view.View(), canvasHeight, canvasHeight / 2));
  EXPECT_THAT(view.windowTitle().toStdString(), ::testing::StartsWith("  Depth: "));
  EXPECT_GT(depth, 0);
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
