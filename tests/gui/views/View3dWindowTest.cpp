/*
 * Exercises the 3-D view dialog TDlgBlock on an anchored wall project loaded from fixture files,
 * with its plot results read in so that a deformed shape can be drawn. Without OpenGL, the dialog
 * must show a message, disable its tool bar and return no images. With OpenGL, the tests render
 * images, drive the mouse modes through tool bar actions and synthetic drags, and check the view
 * state and the bitmaps written. Tests needing OpenGL skip themselves when OpenGLAvailable is
 * false, while the first test asserts the opposite and so runs only on the offscreen platform.
 * Renderings are saved to the shared screenshot folder for the manual.
 */
#include "gui/views/View3dUnit1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "gui/graphics/PlotDataReader.h"
#include "gui/views/PileSide.h"
#include "gui/views/glWindow.h"
#include "tests/gui/views/ViewsTestSupport.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// The anchored wall example with the results of its run, given two soil
// layers, water on both sides and a strip surcharge for the drawing.
struct StagedRun {
  // The project is loaded against these tables; members are destroyed in reverse order, so the
  // tables outlive the project.
  TInputTables tables;
  std::unique_ptr<TProgramData> project;
  // Results are looked up by PlotId, and the Def plot is handed to the dialogs for the deformed
  // shape.
  TResultPlots plots;

  StagedRun() {
    const fs::path fixtures = fs::path(DORVIK_SOURCE_DIR) / "tests/fixtures/views";
    project = TProgramData::LoadFromFile(tables, (fixtures / "anchored-wall-tieback-springs.dv5d").string(), 1);
    TProgramData& p = *project;
    p.GeneratePY = true;
    TGridTable& soil = p.Table(TableRole::SoilLayers);
    soil.SetRowCount(2);
    // Each row holds soil type, bottom in ft and one strength value. By SoilName's numbering,
    // types 4 and 3 are Sand and Stiff clay w/o free water, so the value is a friction angle of 35
    // for the first and a cohesion of 1500 for the second; gamma is set per row below.
    const double layers[2][3] = {{4, 12, 35}, {3, 40, 1500}};
    for (int row = 0; row < 2; ++row) {
      soil.Data(0, row).SetInteger(static_cast<int>(layers[row][0]));
      soil.Data(1, row).SetFloat(layers[row][1]);
      TGridTable* parameters = soil.Data(2, row).SubTable();
      parameters->Data(0, 1).SetFloat(row == 0 ? 0.0694 : 0.0723);
      parameters->Data(1, 1).SetFloat(layers[row][2]);
    }
    p.WaterDepthBackfill = 120;
    p.WaterDepthExcavation = 300;
    p.ApplySurcharge = true;
    TGridTable& surcharge = p.Table(TableRole::Surcharges);
    surcharge.SetRowCount(1);
    surcharge.Data(0, 0).SetInteger(3);
    surcharge.Data(1, 0).SetFloat(5);
    surcharge.Data(2, 0).SetFloat(120);
    surcharge.Data(3, 0).SetFloat(96);
    // The plot reader is given the project's units, increment count and length, and free height,
    // so it runs only after the project is loaded.
    PlotProjectInfo info;
    info.units = project->Units;
    info.incrementCount = project->IncrementCount;
    info.incrementLength = project->IncrementLength;
    info.freeHeight = project->FreeHeight;
    ReadPlotDataFile((fixtures / "anchored-wall-tieback-springs.dv5p").string(), info, plots);
  }
};

// Pixels of the wall's grey fill (0.75) in the image.
int wallPixels(const QImage& image) {
  // Every other pixel in each direction is sampled, so the count covers about a quarter of the
  // grey area. 0.75 of 255 is 191.25, and the tolerance of 5 absorbs shading and rounding.
  int count = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      count += std::abs(qRed(p) - 191) < 6 && std::abs(qGreen(p) - 191) < 6 && std::abs(qBlue(p) - 191) < 6;
    }
  return count;
}

// Run on the offscreen platform, which offers no OpenGL.
TEST(View3dWindow, WithoutOpenGLAClearMessage) {
  testing::EnsureApplication();
  // This is an assert rather than a skip, so on a display with OpenGL the test fails and says how
  // to run it.
  ASSERT_FALSE(OpenGLAvailable()) << "run this test with QT_QPA_PLATFORM=offscreen";
  StagedRun run;
  TDlgBlock block(*run.project, &run.plots[PlotId::Def]);
  block.show();
  QApplication::processEvents();
  EXPECT_FALSE(block.HasOpenGL());
  ASSERT_NE(block.MessageLabel(), nullptr);
  EXPECT_EQ(block.MessageLabel()->text().toStdString(), kNoOpenGLMessage);
  EXPECT_FALSE(block.ToolBar()->isEnabled());
  // Without a context no image is rendered, and saving a bitmap reports the memory message.
  EXPECT_TRUE(block.RenderImage(QSize(100, 100)).isNull());
  EXPECT_EQ(block.SaveBitmapTo("never.bmp").toStdString(), kNotEnoughMemory);
}

TEST(View3dWindow, RendersTheWallAndKeepsItWithoutSoilLayers) {
  testing::EnsureApplication();
  if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run -a)";
  StagedRun run;
  TDlgBlock block(*run.project, &run.plots[PlotId::Def]);
  block.resize(800, 600);
  block.show();
  QApplication::processEvents();
  ASSERT_TRUE(block.HasOpenGL());
  EXPECT_EQ(block.windowTitle(), "3-D View");
  EXPECT_TRUE(block.DeformedShapeAvailable());
  const QImage front = block.RenderImage(QSize(640, 480));
  ASSERT_FALSE(front.isNull());
  // 500 sampled pixels, about 2000 real ones, is the floor for the wall having been drawn.
  EXPECT_GT(wallPixels(front), 500);
  // The window paints the same scene.
  const QImage painted = block.GlWindow()->grabFramebuffer();
  EXPECT_GT(wallPixels(painted), 500);
  painted.save(QString::fromStdString((testing::ScreenshotFolder() / "view-3d-window.png").string()));

  // A turned view for the manual; then the soil switched off.
  block.MutableState().angleZ = 22.5L;
  block.MutableState().angleX = 45;
  block.MutableState().angleY = 20;
  const QImage turned = block.RenderImage(QSize(800, 600));
  turned.save(QString::fromStdString((testing::ScreenshotFolder() / "view-3d.png").string()));
  ASSERT_TRUE(block.State().switches.soilLayers);
  TSceneSwitches noSoil = block.State().switches;
  noSoil.soilLayers = false;
  block.SetSwitches(noSoil);
  // SetSwitches rebuilds the scene: whatever stays in soil.solids must have a blue channel of 1.
  for (const TSolid& solid : block.Scene().soil.solids) EXPECT_EQ(solid.fill.b, 1.0f);  // water only
  // The view is refitted to the new bounds before the bare image is taken.
  RestartView(block.MutableState(), block.Scene().bounds);
  const QImage bare = block.RenderImage(QSize(640, 480));
  // The wall keeps more than half its front-view pixel count once the soil is gone.
  EXPECT_GT(wallPixels(bare), wallPixels(front) / 2);

  // The deformed shape: the factor starts where the largest deflection shows
  // as about a tenth of the wall length, and steps from there.
  block.DeformedShapeWindow();
  auto* dialog = block.findChild<TDlgDeformedShape*>();
  ASSERT_NE(dialog, nullptr);
  // The edit must show FactorText of the state's factor, so the dialog and the state agree when it
  // opens.
  const long double start = block.State().deformFactor;
  ASSERT_GT(start, 0);
  EXPECT_EQ(dialog->FactorEdit()->text().toStdString(), FactorText(start));
  double largest = 0;
  for (double d : StationDeflections(run.plots[PlotId::Def], *run.project)) largest = std::max(largest, std::abs(d));
  const double length = GetWallDims(*run.project).length;
  // The largest deflection times the factor must lie between a twentieth and a tenth of the wall
  // length, with 0.01% slack for rounding.
  EXPECT_LE(largest * static_cast<double>(start), length / 10 * 1.0001);
  EXPECT_GT(largest * static_cast<double>(start), length / 20 * 0.9999);
  dialog->FactorEdit()->setText("1");
  // setText emits no textEdited, so the signal is emitted by hand for the dialog to take the
  // value.
  emit dialog->FactorEdit()->textEdited("1");
  dialog->UpButton()->click();
  EXPECT_EQ(dialog->FactorEdit()->text(), "2");
  dialog->DownButton()->click();
  dialog->DownButton()->click();
  // The step is not fixed: one up from 1 reaches 2, but two downs from 2 reach 0.9.
  EXPECT_EQ(dialog->FactorEdit()->text(), "0.9");
  dialog->FactorEdit()->setText("200");
  emit dialog->FactorEdit()->textEdited("200");
  dialog->DeformedBox()->setChecked(true);
  // Typing 200 and checking the box must put both into the block's state.
  EXPECT_EQ(block.State().deformFactor, 200);
  EXPECT_TRUE(block.State().switches.deformedShape);
  SetView(block.MutableState(), 4);
  const QImage deformed = block.RenderImage(QSize(800, 600));
  dialog->DeformedBox()->setChecked(false);
  // Unchecking the box must change the rendering, which shows that the factor of 200 moved the
  // wall.
  EXPECT_NE(deformed, block.RenderImage(QSize(800, 600)));
  EXPECT_GT(wallPixels(deformed), 100);
  deformed.save(QString::fromStdString((testing::ScreenshotFolder() / "view-3d-deformed.png").string()));
}

// Sends one press, one move and one release. The move reports LeftButton as held, so the active
// mode treats it as a drag; positions are local to the target, and the global ones are mapped from
// them.
void drag(QWidget* target, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers) {
  QMouseEvent press(QEvent::MouseButtonPress, from, target->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                    modifiers);
  QApplication::sendEvent(target, &press);
  QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
  QApplication::sendEvent(target, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, target->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, modifiers);
  QApplication::sendEvent(target, &release);
}

// Returns the tool bar action whose text matches exactly, or nullptr.
QAction* toolButton(const TDlgBlock& block, const QString& text) {
  for (QAction* action : block.ToolBar()->actions())
    if (action->text() == text) return action;
  return nullptr;
}

TEST(View3dWindow, MouseModesAndToolButtons) {
  testing::EnsureApplication();
  if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run -a)";
  StagedRun run;
  TDlgBlock block(*run.project, &run.plots[PlotId::Def]);
  block.resize(700, 500);
  block.show();
  QApplication::processEvents();
  // A copy of the state before any drag, for comparing with the state after Restart View.
  const TView3dState initial = block.State();
  QWidget* gl = block.GlWindow();

  // Rotating with Shift held turns about one axis only.
  toolButton(block, "Rotating")->trigger();
  drag(gl, {100, 100}, {190, 112}, Qt::ShiftModifier);
  const TView3dState& turned = block.State();
  // Exactly one of the three angles may change.
  EXPECT_EQ((turned.angleZ != 0) + (turned.angleY != 0) + (turned.angleX != 0), 1);
  // Panning, then Restart View: the front view, centred.
  toolButton(block, "Panning")->trigger();
  drag(gl, {100, 100}, {160, 140}, Qt::NoModifier);
  EXPECT_NE(block.State().pan.y, initial.pan.y);
  toolButton(block, "Restart View")->trigger();
  EXPECT_EQ(block.State().angleX, 0);
  EXPECT_EQ(block.State().angleY, 0);
  EXPECT_EQ(block.State().angleZ, 0);
  EXPECT_DOUBLE_EQ(block.State().pan.x, initial.pan.x);
  EXPECT_DOUBLE_EQ(block.State().pan.y, initial.pan.y);
  EXPECT_DOUBLE_EQ(block.State().pan.z, initial.pan.z);
  // Zooming: dragging up enlarges; Zoom In and Zoom Out undo each other.
  toolButton(block, "Zooming")->trigger();
  // The drag runs from y 300 up to y 200.
  drag(gl, {100, 300}, {100, 200}, Qt::NoModifier);
  const double zoomed = block.State().zoom;
  EXPECT_GT(zoomed, 1);
  toolButton(block, "Zoom In")->trigger();
  // Zoom In multiplies by 1.4142, and Zoom Out must bring the value back within 1e-12.
  EXPECT_DOUBLE_EQ(block.State().zoom, zoomed * 1.4142);
  toolButton(block, "Zoom Out")->trigger();
  EXPECT_NEAR(block.State().zoom, zoomed, 1e-12);
  // A zoom window enlarges to the box.
  toolButton(block, "Zoom Window")->trigger();
  drag(gl, {200, 150}, {300, 250}, Qt::NoModifier);
  // The box is 100 pixels square, a small part of the canvas, so the zoom grows more than
  // threefold.
  EXPECT_GT(block.State().zoom, zoomed * 3);
}

TEST(View3dWindow, ANewProjectDrawsWithoutExtent) {
  testing::EnsureApplication();
  if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run -a)";
  TInputTables tables;
  tables.ResetToNewProject();
  TProgramData project(tables);
  // With no plot results passed, no deformed shape is available.
  TDlgBlock block(project, nullptr);
  block.resize(400, 300);
  block.show();
  QApplication::processEvents();
  // An empty new project has no extent, so the fit scale stays 0.
  EXPECT_EQ(block.State().fitScale, 0);
  // Zooming out from a zero fit scale must still leave something that renders.
  ZoomOut(block.MutableState());
  EXPECT_FALSE(block.RenderImage(QSize(200, 100)).isNull());
  EXPECT_FALSE(block.GlWindow()->grabFramebuffer().isNull());
}

TEST(View3dWindow, BitmapsAreWrittenOrTheFailureIsSaid) {
  testing::EnsureApplication();
  if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run -a)";
  StagedRun run;
  TDlgBlock block(*run.project, nullptr);
  block.resize(500, 400);
  block.show();
  QApplication::processEvents();
  EXPECT_FALSE(block.DeformedShapeAvailable());
  const fs::path folder = testing::ScreenshotFolder();
  const QString good = QString::fromStdString((folder / "bitmap-test.bmp").string());
  // An empty string means success; a failure comes back as its message.
  EXPECT_EQ(block.SaveBitmapTo(good), "");
  EXPECT_GT(fs::file_size(good.toStdString()), 1000u);
  const QString bad = QString::fromStdString((folder / "no/such/folder/x.bmp").string());
  // The message names the file and the cause; no file is left.
  EXPECT_EQ(block.SaveBitmapTo(bad), QStringLiteral("Cannot write file \"%1\": No such file or directory").arg(bad));
  // An image 100000 pixels wide is not rendered, and the result is null.
  EXPECT_TRUE(block.RenderImage(QSize(100000, 100)).isNull());
}

TEST(View3dWindow, SideViewOfTheStagedWallForTheManual) {
  testing::EnsureApplication();
  StagedRun run;
  // A value above zero brings in the p-y marks, as in the model test.
  run.project->MaxPressurePoints = 3;
  TDlgSideView view(*run.project);
  view.resize(700, 600);
  view.show();
  QApplication::processEvents();
  const QImage image = view.RenderImage(QSize(700, 560));
  EXPECT_FALSE(image.isNull());
  image.save(QString::fromStdString((testing::ScreenshotFolder() / "side-view-staged.png").string()));
}

}  // namespace
}  // namespace dorvik
