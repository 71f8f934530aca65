#pragma once
// The arithmetic of a plot window, free of any drawing: axis ranges and
// their steps, tick steps, the plot rectangle and its panels, world-to-screen
// conversion, and zooming.
//
//   auto range = AxisRangeFor(0, 0.37);     // {0, 0.4, step 0.1}
//   PlotRect rect{100, 50, 600, 450};
//   ViewRange view{0, 4, 0, 12};
//   WorldToScreen({2, 6}, rect, view, true) // {350, 250}
#include <optional>
#include <string>
#include <vector>

#include "gui/graphics/GraphPlot.h"

namespace dorvik {

struct AxisRange {
  double min = 0;
  double max = 0;
  double step = 0;
};

// The full range of an axis whose data run from dataMin to dataMax: it
// always includes 0, a range of zero width is widened by 0.01 on both sides,
// the step is the power of ten below the width (a tenth of it when the
// width's leading digits are below 3), and both ends are moved outward to
// whole steps. Nothing when no step results (the graph has no extent).
std::optional<AxisRange> AxisRangeFor(double dataMin, double dataMax);

struct ViewRange {
  double xmin = 0;
  double xmax = 0;
  double ymin = 0;
  double ymax = 0;
};

// The smallest and largest coordinates of all points of the curves, both
// ranges starting from 0.
ViewRange DataExtent(const std::vector<TLine>& curves);

// The full x and y ranges of a curve group; nothing when either axis has no
// step (the window then closes).
struct GroupRanges {
  AxisRange x;
  AxisRange y;
};
std::optional<GroupRanges> GroupRangesFor(const std::vector<TLine>& curves);

// The full ranges of a group without the far tail points: end points of a
// curve are left out while their distance in x from their neighbour exceeds
// 20 times the curve's median spacing (at least three points stay).
// Nothing when that leaves no extent.
std::optional<GroupRanges> WorkingRangesFor(const std::vector<TLine>& curves);

// The smallest share of the full range a zoom can show on each axis.
inline constexpr double kSmallestZoomShare = 1.0 / 1000;

// The step between major ticks for a raw step (view width divided by the
// number of intervals): 1, 2, 5 or 10 times a power of ten by the raw step's
// leading digit (1: 1; 2 to 4: 2; 5 to 8: 5; 9: 10). 0 for a step <= 0.
double TickStep(double rawStep);

// The number of major intervals along a plot side of `length` pixels with
// font unit `fontUnit` (no ticks when 0).
int TickIntervals(int length, int fontUnit);

// The tick marks of an axis showing viewMin..viewMax along `lengthPixels`:
// minor ticks every fifth of the major step, every fifth tick (a multiple of
// the major step) major, with a grid line and a label.
struct Tick {
  double value = 0;
  bool major = false;
};
std::vector<Tick> AxisTicks(double viewMin, double viewMax, int lengthPixels, int fontUnit);

struct PlotRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct ScreenPoint {
  long x = 0;
  long y = 0;
};

struct WorldPoint {
  double x = 0;
  double y = 0;
};

// World to screen; y grows downward from the top with xOnTop, upward from
// the bottom otherwise. Coordinates far outside are held within +-1e9.
ScreenPoint WorldToScreen(WorldPoint point, const PlotRect& rect, const ViewRange& view, bool xOnTop);

// Screen to world; points outside the rectangle give (0, 0).
WorldPoint ScreenToWorld(ScreenPoint point, const PlotRect& rect, const ViewRange& view, bool xOnTop);

// The window's layout inputs: client size, font unit (font height scaled by
// SizeFont / 10), device pixels per inch, and the options that move edges.
struct LayoutInput {
  int clientWidth = 0;
  int clientHeight = 0;
  int fontUnit = 0;
  int pixelsPerInchX = 96;
  int pixelsPerInchY = 96;
  bool xOnTop = true;
  bool hasTitle = false;
  bool titleOnTop = true;
  bool showLayers = false;
  bool showThree = false;
  int stripWidth = -1;  // width taken by the soil strip; default one inch
};

struct PlotLayout {
  PlotRect plot;                  // the whole plot rectangle
  std::vector<PlotRect> panels;   // one, or three with ShowThree
  std::optional<PlotRect> strip;  // the soil strip with ShowLayers
};

PlotLayout LayoutPlot(const LayoutInput& input);

// A drag selection from a to b (world coordinates, any order) becomes the
// new view: clipped to the full range, and on each axis at least
// kSmallestZoomShare of the full range wide around the selection's centre, kept inside the full range.
// A release at the start point keeps the current view.
ViewRange ZoomToSelection(WorldPoint a, WorldPoint b, const ViewRange& current, const ViewRange& full);

// A right click: the view recentred on the point with twice the current
// width (at most the full width), kept inside the full range.
ViewRange ZoomOut(WorldPoint at, const ViewRange& view, const ViewRange& full);

// The view after the curves were refilled (a new analysis), per axis: an
// axis that showed its whole range shows the new whole range; a zoomed axis
// keeps its view, clipped to the new full range, unless less than the
// smallest zoom width of the new range is left of it (then the whole range).
ViewRange ViewAfterRefill(const ViewRange& view, const ViewRange& oldFull, const ViewRange& newFull);

// The window title while the mouse moves over the plot: caption, " X: ",
// x, " Y: ", y (general format, 5 significant digits).
std::string CoordinateReadout(const std::string& caption, WorldPoint point);

// A tick label: general format with 4 significant digits.
std::string TickLabel(double value);

// The corners of a curve marker of the given shape (MarkerShape) around a
// point, with horizontal and vertical radius: shape 1 a triangle pointing
// down, 2 an axis-aligned square, k >= 3 a regular k-gon with a vertex at the
// top (screen y grows downward).
std::vector<WorldPoint> MarkerCorners(int shape, double centreX, double centreY, double radiusX, double radiusY);

// The pen width of curves: (round(px / 300) + 1) times the line width.
int CurvePenWidth(int pixelsPerInchX, int widthLine);

}  // namespace dorvik
