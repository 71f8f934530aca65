// Painting speed of the result plots, offscreen: the three-panel plot of a
// five-stage result with 300 stations, and a p-y plot of 60 curves, each
// painted into an 1200 x 900 picture as the window would.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "gui/graphics/widgets/PlotPainter.h"

namespace {

using namespace dorvik;

// Groups 1, 3 and 4 each get five sine curves over 302 rows, at depths 0 to 15.05 in steps of
// 0.05. Amplitude grows with the stage: group 3 at k = 4 swings ±200.
TGraphPlot staged300() {
  TGraphPlot plot;
  plot.Caption = "Deflection, Moment, Shear vs Depth";
  plot.XCaption = "Deflection";
  plot.XUnits = "L";
  plot.YCaption = "Depth (m)";
  plot.XCaption2 = "Bending Moment (m-kN)";
  plot.XCaption3 = "Shear (kN)";
  plot.ShowThree = true;
  plot.ShowLayers = true;
  plot.ShowWall = true;
  constexpr int kStages = 5;
  constexpr int kRows = 302;
  for (int group : {1, 3, 4}) {
    plot.SetCurveCount(group, kStages);
    for (int k = 0; k < kStages; ++k) {
      auto& points = plot.Curve(group, k).Points;
      points.resize(kRows);
      for (int i = 0; i < kRows; ++i) {
        const double depth = i * 0.05;
        const double scale = (k + 1) * (group == 1 ? 0.002 : group == 3 ? 40.0 : 15.0);
        points[static_cast<std::size_t>(i)] = {scale * std::sin(depth / 3.0 + k), depth};
      }
    }
  }
  // Group 2 takes five one-point curves: three from the layers table, then (0, 15) and (0, 5).
  plot.SetCurveCount(2, 5);
  const double layers[3][2] = {{1, 4}, {7, 9}, {4, 16}};
  for (int j = 0; j < 3; ++j) plot.Curve(2, j).Points = {{layers[j][0], layers[j][1]}};
  plot.Curve(2, 3).Points = {{0, 15}};
  plot.Curve(2, 4).Points = {{0, 5}};
  plot.WallLineCount = 3;
  return plot;
}

// Sixty curves of 33 points, with y from -0.04 to 0.04 in steps of 0.0025. Curve j levels off near
// ±10(j+1), because tanh saturates once |y| is several times 0.01. Number runs from 0.5 to 30.
TGraphPlot curves60() {
  TGraphPlot plot;
  plot.Caption = "p-y Curves";
  plot.CurveName = "Depth";
  plot.XCaption = "y";
  plot.XUnits = "L";
  plot.YCaption = "p";
  plot.YUnits = "F/L";
  plot.XOnTop = false;
  plot.SetCurveCount(1, 60);
  for (int j = 0; j < 60; ++j) {
    auto& points = plot.Curve(1, j).Points;
    points.resize(33);
    for (int i = 0; i < 33; ++i) {
      const double y = (i - 16) * 0.0025;
      points[static_cast<std::size_t>(i)] = {y, -(j + 1) * 10 * std::tanh(y / 0.01)};
    }
    plot.Curve(1, j).Number = 0.5 * (j + 1);
  }
  return plot;
}

// The view is opened once, before the loop, so only painting is timed. Each pass ends its painter
// before the image bits are read.
void paintInto(benchmark::State& state, const TGraphPlot& plot) {
  const auto view = OpenPlotView(plot);
  QImage image(1200, 900, QImage::Format_RGB32);
  PlotPaintOptions options;
  options.drawLegend = true;
  for (auto _ : state) {
    QPainter painter(&image);
    PaintGraphPlot(&painter, image.rect(), plot, *view, options);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_ThreePanelsFiveStages300Stations(benchmark::State& state) { paintInto(state, staged300()); }
BENCHMARK(BM_ThreePanelsFiveStages300Stations)->Unit(benchmark::kMillisecond);

void BM_PyCurves60(benchmark::State& state) { paintInto(state, curves60()); }
BENCHMARK(BM_PyCurves60)->Unit(benchmark::kMillisecond);

}  // namespace

// The offscreen platform is set only when the environment names none. The QGuiApplication is
// created before benchmark::Initialize and lives through every benchmark. Arguments left
// unrecognised end the program with 1.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
