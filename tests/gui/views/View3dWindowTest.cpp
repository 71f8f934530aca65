#include "gui/views/View3dUnit1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
  TInputTables tables;
  std::unique_ptr<TProgramData> project;
  TResultPlots plots;

  StagedRun() {
    const fs::path fixtures = fs::path(DORVIK_SOURCE_DIR) / "tests/fixtures/views";
    project = TProgramData::LoadFromFile(tables, (fixtures / "anchored-wall-tieback-springs.dv5d").string(), 1);
    TProgramData& p = *project;
    p.GeneratePY = true;
    TGridTable& soil = p.Table(TableRole::NewSoil);
    soil.SetRowCount(2);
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
    TGridTable& surcharge = p.Table(TableRole::SurchargeTable);
    surcharge.SetRowCount(1);
    surcharge.Data(0, 0).SetInteger(3);
    surcharge.Data(1, 0).SetFloat(5);
    surcharge.Data(2, 0).SetFloat(120);
    surcharge.Data(3, 0).SetFloat(96);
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
  int count = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      count += std::abs(qRed(p) - 191) < 6 && std::abs(qGreen(p) - 191) < 6 && std::abs(qBlue(p) - 191) < 6;
    }
  return count;
}

TEST(View3dWindow, WithoutOpenGLAClearMessage) {
  testing::EnsureApplication();
  if (OpenGLAvailable()) GTEST_SKIP() << "this display offers OpenGL";
  StagedRun run;
  TDlgBlock block(*run.project, &run.plots[PlotId::Def]);
  block.show();
  QApplication::processEvents();
  EXPECT_FALSE(block.HasOpenGL());
  ASSERT_NE(block.MessageLabel(), nullptr);
  EXPECT_EQ(block.MessageLabel()->text().toStdString(), kNoOpenGLMessage);
  EXPECT_FALSE(block.ToolBar()->isEnabled());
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
  EXPECT_GT(wallPixels(front), 500);
  // The window paints the same scene.
  EXPECT_GT(wallPixels(block.GlWindow()->grabFramebuffer()), 500);

  // A turned view for the manual; then the soil switched off.
  block.MutableState().angleZ = 22.5L;
  block.MutableState().angleX = 45;
  block.MutableState().angleY = 20;
  const QImage turned = block.RenderImage(QSize(800, 600));
  turned.save(QString::fromStdString((testing::ScreenshotFolder() / "view-3d.png").string()));
  QAction* soil = nullptr;
  for (QAction* action : block.ShowMenu()->actions())
    if (action->text() == "Soil Layers") soil = action;
  ASSERT_NE(soil, nullptr);
  ASSERT_TRUE(soil->isChecked());
  soil->trigger();
  EXPECT_FALSE(block.State().switches.soilLayers);
  for (const TSolid& solid : block.Scene().soil.solids) EXPECT_EQ(solid.fill.b, 1.0f);  // water only
  RestartView(block.MutableState(), block.Scene().bounds);
  const QImage bare = block.RenderImage(QSize(640, 480));
  EXPECT_GT(wallPixels(bare), wallPixels(front) / 2);

  // The deformed shape with a factor stepped from 0.
  block.DeformedShapeWindow();
  auto* dialog = block.findChild<TDlgDeformedShape*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->FactorEdit()->text(), "0");
  dialog->UpButton()->click();
  EXPECT_EQ(dialog->FactorEdit()->text(), "1");
  dialog->DownButton()->click();
  EXPECT_EQ(dialog->FactorEdit()->text(), "0.9");
  dialog->FactorEdit()->setText("200");
  emit dialog->FactorEdit()->textEdited("200");
  dialog->DeformedBox()->setChecked(true);
  EXPECT_EQ(block.State().deformFactor, 200);
  EXPECT_TRUE(block.State().switches.deformedShape);
  SetView(block.MutableState(), 4);
  const QImage deformed = block.RenderImage(QSize(800, 600));
  dialog->DeformedBox()->setChecked(false);
  EXPECT_NE(deformed, block.RenderImage(QSize(800, 600)));
  EXPECT_GT(wallPixels(deformed), 100);
  deformed.save(QString::fromStdString((testing::ScreenshotFolder() / "view-3d-deformed.png").string()));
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
  EXPECT_EQ(block.SaveBitmapTo(good), "");
  EXPECT_GT(fs::file_size(good.toStdString()), 1000u);
  const QString bad = QString::fromStdString((folder / "no/such/folder/x.bmp").string());
  EXPECT_EQ(block.SaveBitmapTo(bad), QStringLiteral("The bitmap could not be written to %1.").arg(bad));
  EXPECT_TRUE(block.RenderImage(QSize(100000, 100)).isNull());
}

TEST(View3dWindow, SideViewOfTheStagedWallForTheManual) {
  testing::EnsureApplication();
  StagedRun run;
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
