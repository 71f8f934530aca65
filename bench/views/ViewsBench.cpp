// Drawing speed of the geometry views: the 3D scene of a 300-increment wall
// (20 wall elements, springs, loads, tiebacks, soil, deformed shape) redrawn
// from its display lists and rebuilt completely, and the side view painted
// offscreen. The 3D cases need a display: run under xvfb-run -a.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "gui/graphics/GraphPlot.h"
#include "gui/project/ProgramData.h"
#include "gui/tables/TableDefinitions.h"
#include "gui/views/PileSide.h"
#include "gui/views/SideViewPainter.h"
#include "gui/views/View3dUnit1.h"
#include "gui/views/glWindow.h"

namespace {

using namespace dorvik;

// One function-local QApplication serves every benchmark in the process.
QApplication& application() {
  static int argc = 1;
  static char name[] = "views_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// A 600-long wall: 300 increments of 2, four soil layers of types 1 to 4 ending at 15, 30, 45 and
// 60, one spring row, and two tieback rows of six values. The deflection curve has IncrementCount
// + 2 = 302 points at depth i/6, down to about 50.2.
struct LongWall {
  TInputTables tables;
  std::unique_ptr<TProgramData> project;
  TGraphPlot deflection;

  LongWall() {
    tables.ResetToNewProject();
    project = std::make_unique<TProgramData>(tables);
    TProgramData& p = *project;
    p.IncrementCount = 300;
    p.IncrementLength = 2;
    p.FreeHeight = 240;
    p.ActiveWidth = 24;
    p.PYWidth = 12;
    p.WaterDepthBackfill = 120;
    p.GeneratePY = true;
    TGridTable& soil = p.Table(TableRole::SoilLayers);
    soil.SetRowCount(4);
    for (int row = 0; row < 4; ++row) {
      soil.Data(0, row).SetInteger(1 + row);
      soil.Data(1, row).SetFloat(15.0 * (row + 1));
    }
    p.ApplySprings = true;
    TGridTable& springs = p.Table(TableRole::Springs);
    springs.SetRowCount(1);
    springs.Data(0, 0).SetInteger(1);
    springs.Data(1, 0).SetInteger(10);
    springs.Data(2, 0).SetInteger(20);
    p.ApplyTiebacks = true;
    TGridTable& tiebacks = p.Table(TableRole::Tiebacks);
    tiebacks.SetRowCount(2);
    const double rows[2][6] = {{6, 1.5, 29e6, 25, 15, 8}, {14, 1.5, 29e6, 25, 15, 8}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 6; ++c) tiebacks.Data(c, r).SetFloat(rows[r][c]);
    deflection.SetCurveCount(1, 1);
    deflection.SetPointCount(1, p.IncrementCount + 2);
    for (int i = 0; i <= p.IncrementCount + 1; ++i)
      deflection.Curve(1, 0).Points[static_cast<std::size_t>(i)] = {0.5 * std::cos(i / 60.0), i * 2 / 12.0};
  }
};

// Arg 0 or 1 turns the deformed shape off or on. The first grab before the loop compiles the
// display lists, so the loop times repaints only. angleY grows by 1 on each pass so that every
// frame differs.
void BM_Scene3dRepaint(benchmark::State& state) {
  application();
  if (!OpenGLAvailable()) {
    state.SkipWithError("no OpenGL on this display (run under xvfb-run -a)");
    return;
  }
  LongWall wall;
  TDlgBlock block(*wall.project, &wall.deflection);
  block.resize(800, 600);
  block.show();
  QApplication::processEvents();
  TSceneSwitches switches = block.State().switches;
  switches.deformedShape = state.range(0) != 0;
  block.MutableState().deformFactor = 20;
  block.SetSwitches(switches);
  SetView(block.MutableState(), 4);
  block.GlWindow()->grabFramebuffer();  // compiles the display lists
  for (auto _ : state) {
    block.MutableState().angleY += 1;
    benchmark::DoNotOptimize(block.GlWindow()->grabFramebuffer());
  }
}
BENCHMARK(BM_Scene3dRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each pass calls RedrawComplete before grabbing, so the timing includes rebuilding the scene,
// unlike BM_Scene3dRepaint.
void BM_Scene3dCompleteRedraw(benchmark::State& state) {
  application();
  if (!OpenGLAvailable()) {
    state.SkipWithError("no OpenGL on this display (run under xvfb-run -a)");
    return;
  }
  LongWall wall;
  TDlgBlock block(*wall.project, &wall.deflection);
  block.resize(800, 600);
  block.show();
  QApplication::processEvents();
  for (auto _ : state) {
    block.RedrawComplete();
    benchmark::DoNotOptimize(block.GlWindow()->grabFramebuffer());
  }
}
BENCHMARK(BM_Scene3dCompleteRedraw)->Unit(benchmark::kMillisecond);

// The scene is built once outside the loop, so only PaintSideView into the 800 x 600 image is
// timed; each pass opens a new painter on the image.
void BM_SideViewPaint(benchmark::State& state) {
  application();
  LongWall wall;
  const TSideViewScene scene = BuildSideViewScene(*wall.project);
  QImage image(800, 600, QImage::Format_RGB32);
  TSideViewPaintSetup setup;
  setup.width = 800;
  setup.height = 600;
  for (auto _ : state) {
    QPainter painter(&image);
    PaintSideView(painter, scene, setup);
  }
}
BENCHMARK(BM_SideViewPaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
