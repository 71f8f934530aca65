#pragma once
// Painting a result graph into any QPainter and rectangle: the plot window,
// printing, saved bitmaps and `dorvik plot` all go through PaintGraphPlot.
//
//   auto view = OpenPlotView(plot);          // nothing: the graph has no extent
//   QImage image(800, 600, QImage::Format_RGB32);
//   QPainter painter(&image);
//   PlotPaintOptions options;
//   options.drawLegend = true;
//   PaintGraphPlot(&painter, image.rect(), plot, *view, options);
//
// Sizes follow the paint device's pixels per inch, so the same graph printed
// or saved at a higher resolution keeps its proportions.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gui/graphics/GraphPlot.h"
#include "gui/graphics/PlotScale.h"

class QPainter;
class QPaintDevice;

namespace dorvik {

// The curve group drawn in panel 0, 1 or 2 (groups 1, 3 and 4).
int PanelGroup(int panel);

// The full ranges of the panels and the current view of each.
struct PlotViewState {
  int panelCount = 1;
  std::array<ViewRange, 3> full{};
  std::array<ViewRange, 3> view{};
};

// The ranges a window starts with; nothing when a panel's group has no
// extent (its window then closes).
std::optional<PlotViewState> OpenPlotView(const TGraphPlot& plot);

struct PlotPaintOptions {
  bool drawLegend = false;              // the legend drawn into the picture
  std::optional<QPoint> legendTopLeft;  // relative to the rectangle; default: bottom-right of the plot
  int stripWidth = -1;                  // width taken by the soil strip; -1: one inch
};

// The font of axis captions and labels: the default font scaled by
// SizeFont / 10; the font unit is its height on the device.
QFont PlotFont(const TGraphPlot& plot);
int PlotFontUnit(const TGraphPlot& plot, QPaintDevice* device);

// The layout of a plot of `size` on the device (coordinates from 0, 0).
PlotLayout LayoutGraphPlot(const TGraphPlot& plot, QPaintDevice* device, QSize size, int stripWidth = -1);

// Paints the graph into `rect`; returns the layout used, relative to the
// rectangle's top-left corner. A rectangle smaller than one inch stays white.
PlotLayout PaintGraphPlot(QPainter* painter, const QRect& rect, const TGraphPlot& plot, const PlotViewState& view,
                          const PlotPaintOptions& options = {});

// One legend line: the curve of group 1 it stands for, its text (ending in
// " *" while the curve is shown) and its colour.
struct LegendEntry {
  int curve = 0;
  std::string text;
  QColor colour;
};
std::vector<LegendEntry> LegendEntries(const TGraphPlot& plot);

// Legend font (LegendFont x SizeFont / 10 points), item height (1.5 times
// the font size) and the size of the whole list on the device.
QFont LegendFontOf(const TGraphPlot& plot);
int LegendItemHeight(const TGraphPlot& plot, QPaintDevice* device);
QSize LegendSize(const TGraphPlot& plot, QPaintDevice* device);

// Paints the legend list with its top-left corner at `topLeft`.
void PaintLegend(QPainter* painter, QPoint topLeft, const TGraphPlot& plot);

// The colour of a curve as drawn.
QColor CurveQColour(const TGraphPlot& plot, int group, int index);

}  // namespace dorvik
