/*
 * Maps plot data to axes and pixels: rounded axis ranges, tick marks, the layout of the plot area,
 * soil strip and three panels, world and screen conversion, zooming, and the view kept after the
 * curves are refilled. Every function is stateless; the caller holds the current view and the full
 * range and passes both in. The zoom helpers work one axis at a time, keep a zoomed view inside
 * the full range without changing its width, and widen a selection narrower than
 * kSmallestZoomShare of the full range.
 */
#include "gui/graphics/PlotScale.h"

#include <algorithm>
#include <cmath>

#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

// A quotient that is whole up to rounding noise counts as whole; otherwise
// it is rounded away from zero.
double wholeAwayFromZero(double quotient) {
  // The tolerance grows with the quotient for large values; e.g. 2.9999999999 gives 3, 2.3 gives 3
  // and -2.3 gives -3.
  const double nearest = std::nearbyint(quotient);
  if (std::fabs(quotient - nearest) <= 1e-9 * std::max(1.0, std::fabs(quotient))) return nearest;
  return quotient > 0 ? std::ceil(quotient) : std::floor(quotient);
}

// Clamping to plus or minus 1e9 keeps huge or infinite coordinates from overflowing the long cast;
// NaN fails the first test and gives the lower bound.
long heldPixel(double value) {
  if (!(value > -1e9)) return -1000000000L;
  if (!(value < 1e9)) return 1000000000L;
  return static_cast<long>(std::nearbyint(value));
}

// A zero-width range maps to 0 instead of dividing by zero.
double fraction(double value, double from, double to) { return to == from ? 0 : (value - from) / (to - from); }

// One axis of a zoom: [lo, hi] moved inside [fullLo, fullHi] without
// changing its width (or the full range when wider).
void keepInside(double& lo, double& hi, double fullLo, double fullHi) {
  // With full [0, 10], a view of [-2, 3] moves to [0, 5] and [8, 12] to [6, 10].
  if (hi - lo >= fullHi - fullLo) {
    lo = fullLo;
    hi = fullHi;
    return;
  }
  if (lo < fullLo) {
    hi += fullLo - lo;
    lo = fullLo;
  }
  if (hi > fullHi) {
    lo -= hi - fullHi;
    hi = fullHi;
  }
}

// The selection is clipped to the full range, widened about its centre to the smallest zoom share,
// then moved back inside.
void zoomAxisToSelection(double a, double b, double fullLo, double fullHi, double& lo, double& hi) {
  lo = std::max(std::min(a, b), fullLo);
  hi = std::min(std::max(a, b), fullHi);
  const double minimum = (fullHi - fullLo) * kSmallestZoomShare;
  if (hi - lo < minimum) {
    const double centre = (lo + hi) / 2;
    lo = centre - minimum / 2;
    hi = centre + minimum / 2;
  }
  keepInside(lo, hi, fullLo, fullHi);
}

void zoomAxisOut(double at, double viewLo, double viewHi, double fullLo, double fullHi, double& lo, double& hi) {
  // The width doubles, capped at the full width, centred on the click; view [2, 4] in [0, 10]
  // clicked at 9 gives [7, 11], moved to [6, 10].
  const double width = std::min(2 * (viewHi - viewLo), fullHi - fullLo);
  lo = at - width / 2;
  hi = at + width / 2;
  keepInside(lo, hi, fullLo, fullHi);
}

// An unzoomed view follows the new full range. A zoomed view keeps its overlap with the new range
// when that is at least the smallest zoom share, otherwise it resets; the negated test also resets
// on NaN.
void axisAfterRefill(double viewLo, double viewHi, double oldLo, double oldHi, double newLo, double newHi, double& lo,
                     double& hi) {
  lo = newLo;
  hi = newHi;
  if (viewLo == oldLo && viewHi == oldHi) return;
  const double keptLo = std::max(viewLo, newLo);
  const double keptHi = std::min(viewHi, newHi);
  if (!(keptHi - keptLo >= (newHi - newLo) * kSmallestZoomShare)) return;
  lo = keptLo;
  hi = keptHi;
}

}  // namespace

// The range always includes 0. The step is the power of ten below the width, a tenth of it when
// the width's leading part is under 3. Data 0 to 250 give step 10 and [0, 250]; -0.7 to 4.2 give
// step 1 and [-1, 5]; all-zero data are widened by 0.01 each way.
std::optional<AxisRange> AxisRangeFor(double dataMin, double dataMax) {
  if (!std::isfinite(dataMin) || !std::isfinite(dataMax)) return std::nullopt;
  double lo = std::min(0.0, dataMin);
  double hi = std::max(0.0, dataMax);
  double width = hi - lo;
  if (!std::isfinite(width)) return std::nullopt;
  if (width == 0) {
    lo -= 0.01;
    hi += 0.01;
    width = hi - lo;
  }
  const double logWidth = std::log10(width);
  const double wholeLog = std::floor(logWidth);
  double step = std::pow(10.0, wholeLog);
  if (logWidth - wholeLog < std::log10(3.0)) step /= 10;
  if (step == 0 || !std::isfinite(step)) return std::nullopt;
  return AxisRange{step * wholeAwayFromZero(lo / step), step * wholeAwayFromZero(hi / step), step};
}

// Takes the per-axis minimum and maximum over the points of all curves together.
ViewRange DataExtent(const std::vector<TLine>& curves) {
  ViewRange extent;
  for (const TLine& line : curves) {
    for (const TFloatPoint& p : line.Points) {
      extent.xmin = std::min(extent.xmin, p.x);
      extent.xmax = std::max(extent.xmax, p.x);
      extent.ymin = std::min(extent.ymin, p.y);
      extent.ymax = std::max(extent.ymax, p.y);
    }
  }
  return extent;
}

// Gives nothing when either axis has no range, e.g. a non-finite extent.
std::optional<GroupRanges> GroupRangesFor(const std::vector<TLine>& curves) {
  const ViewRange extent = DataExtent(curves);
  const auto x = AxisRangeFor(extent.xmin, extent.xmax);
  const auto y = AxisRangeFor(extent.ymin, extent.ymax);
  if (!x || !y) return std::nullopt;
  return GroupRanges{*x, *y};
}

// An end point whose x gap to its neighbour exceeds 20 times the median gap is dropped, while at
// least 3 points are kept; lines with under 4 points stay whole. For x values 0, 1, 2, 3, 100 the
// median gap is 1, so 100 is dropped. A median gap of 0 trims nothing.
std::optional<GroupRanges> WorkingRangesFor(const std::vector<TLine>& curves) {
  std::vector<TLine> working;
  for (const TLine& line : curves) {
    const auto& points = line.Points;
    std::size_t first = 0, last = points.size();
    if (points.size() >= 4) {
      // The typical spacing of the points in x; an end point much farther
      // from its neighbour is a tail point.
      std::vector<double> gaps;
      for (std::size_t i = 1; i < points.size(); ++i) gaps.push_back(std::fabs(points[i].x - points[i - 1].x));
      std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
      const double far = 20 * gaps[gaps.size() / 2];
      auto gap = [&](std::size_t i, std::size_t j) { return std::fabs(points[i].x - points[j].x); };
      while (last - first > 3 && far > 0 && gap(first, first + 1) > far) ++first;
      while (last - first > 3 && far > 0 && gap(last - 1, last - 2) > far) --last;
    }
    TLine kept;
    kept.Points.assign(points.begin() + static_cast<std::ptrdiff_t>(first),
                       points.begin() + static_cast<std::ptrdiff_t>(last));
    working.push_back(std::move(kept));
  }
  return GroupRangesFor(working);
}

// Rounds to 1, 2, 5 or 10 times a power of ten: 0.37 gives 0.2, 7 gives 5 and 9.5 gives 10. The
// 1e-9 keeps a value such as 2.9999999999 times the power at leading digit 3.
double TickStep(double rawStep) {
  if (!(rawStep > 0) || !std::isfinite(rawStep)) return 0;
  const double power = std::pow(10.0, std::floor(std::log10(rawStep)));
  const int leading = std::clamp(static_cast<int>(std::floor(rawStep / power + 1e-9)), 1, 9);
  if (leading == 1) return power;
  if (leading <= 4) return 2 * power;
  if (leading <= 8) return 5 * power;
  return 10 * power;
}

// Minor ticks fall every fifth of a major step, and indices divisible by 5 are major. E.g. view 0
// to 10 over 600 pixels with font unit 10 gives 10 intervals, major step 1 and ticks every 0.2.
// kMostTicks bounds the loop, and values within the tolerance of zero are set to exactly 0.
std::vector<Tick> AxisTicks(double viewMin, double viewMax, int lengthPixels, int fontUnit) {
  std::vector<Tick> ticks;
  const int intervals = TickIntervals(lengthPixels, fontUnit);
  if (intervals == 0 || !(viewMax > viewMin)) return ticks;
  const double majorStep = TickStep((viewMax - viewMin) / intervals);
  if (majorStep == 0) return ticks;
  const double minorStep = majorStep / 5;
  const double tolerance = minorStep * 1e-9;
  constexpr long kMostTicks = 10000;
  const double first = std::ceil((viewMin - tolerance) / minorStep);
  for (long i = 0; i < kMostTicks; ++i) {
    const double index = first + static_cast<double>(i);
    double value = index * minorStep;
    if (value > viewMax + tolerance) break;
    if (std::fabs(value) < tolerance) value = 0;
    ticks.push_back({value, std::fmod(index, 5.0) == 0});
  }
  return ticks;
}

// One interval per six font units of length; 0 when either argument is not positive, which makes
// AxisTicks return no ticks.
int TickIntervals(int length, int fontUnit) { return fontUnit > 0 && length > 0 ? length / (6 * fontUnit) : 0; }

// With the x axis at the bottom, larger y is drawn higher; with it on top, larger y is drawn
// lower, as depth plots need.
ScreenPoint WorldToScreen(WorldPoint point, const PlotRect& rect, const ViewRange& view, bool xOnTop) {
  const double x = std::nearbyint(fraction(point.x, view.xmin, view.xmax) * (rect.right - rect.left)) + rect.left;
  const double dy = std::nearbyint(fraction(point.y, view.ymin, view.ymax) * (rect.bottom - rect.top));
  return {heldPixel(x), heldPixel(xOnTop ? rect.top + dy : rect.bottom - dy)};
}

// A point outside the rectangle gives a default WorldPoint.
WorldPoint ScreenToWorld(ScreenPoint point, const PlotRect& rect, const ViewRange& view, bool xOnTop) {
  if (point.x < rect.left || point.x > rect.right || point.y < rect.top || point.y > rect.bottom) return {};
  const double fx = fraction(static_cast<double>(point.x), rect.left, rect.right);
  const double fy = xOnTop ? fraction(static_cast<double>(point.y), rect.top, rect.bottom)
                           : fraction(static_cast<double>(point.y), rect.bottom, rect.top);
  return {view.xmin + fx * (view.xmax - view.xmin), view.ymin + fy * (view.ymax - view.ymin)};
}

// Margins leave room for axis labels on the side the x axis is on; a title takes u + u/8 more. A
// negative strip width gives a strip one inch wide. The three panels share the width; e.g. width
// 900, u 10, 96 pixels per inch give panels of 270 with gaps of 44.
PlotLayout LayoutPlot(const LayoutInput& in) {
  const int u = in.fontUnit;
  const int px = in.pixelsPerInchX;
  const int py = in.pixelsPerInchY;
  PlotRect rect;
  rect.left = 2 * u + px / 8 + u / 8;
  rect.right = in.clientWidth - px / 4 - u / 2;
  if (in.xOnTop) {
    rect.top = 2 * u + py / 8 + u / 8;
    rect.bottom = in.clientHeight - py / 4 - u / 2;
  } else {
    rect.top = u / 2 + py / 4;
    rect.bottom = in.clientHeight - 2 * u - py / 8 - u / 8;
  }
  if (in.hasTitle) {
    if (in.titleOnTop)
      rect.top += u + u / 8;
    else
      rect.bottom -= u + u / 8;
  }
  PlotLayout layout;
  if (in.showLayers) {
    const int oldRight = rect.right;
    rect.right -= in.stripWidth >= 0 ? in.stripWidth : px;
    layout.strip = PlotRect{rect.right + px / 5, rect.top, oldRight, rect.bottom};
  }
  layout.plot = rect;
  if (in.showThree) {
    const int width = (rect.right - rect.left - 4 * u - px / 2) / 3;
    const int gap = 2 * u + px / 4;
    for (int i = 0; i < 3; ++i) {
      const int left = rect.left + i * (width + gap);
      layout.panels.push_back({left, rect.top, left + width, rect.bottom});
    }
  } else {
    layout.panels.push_back(rect);
  }
  return layout;
}

// A selection whose two corners are the same point leaves the view unchanged.
ViewRange ZoomToSelection(WorldPoint a, WorldPoint b, const ViewRange& current, const ViewRange& full) {
  if (a.x == b.x && a.y == b.y) return current;
  ViewRange view;
  zoomAxisToSelection(a.x, b.x, full.xmin, full.xmax, view.xmin, view.xmax);
  zoomAxisToSelection(a.y, b.y, full.ymin, full.ymax, view.ymin, view.ymax);
  return view;
}

ViewRange ZoomOut(WorldPoint at, const ViewRange& view, const ViewRange& full) {
  ViewRange result;
  zoomAxisOut(at.x, view.xmin, view.xmax, full.xmin, full.xmax, result.xmin, result.xmax);
  zoomAxisOut(at.y, view.ymin, view.ymax, full.ymin, full.ymax, result.ymin, result.ymax);
  return result;
}

ViewRange ViewAfterRefill(const ViewRange& view, const ViewRange& oldFull, const ViewRange& newFull) {
  ViewRange result;
  axisAfterRefill(view.xmin, view.xmax, oldFull.xmin, oldFull.xmax, newFull.xmin, newFull.xmax, result.xmin,
                  result.xmax);
  axisAfterRefill(view.ymin, view.ymax, oldFull.ymin, oldFull.ymax, newFull.ymin, newFull.ymax, result.ymin,
                  result.ymax);
  return result;
}

// formatGeneral gets 5 for the readout and 4 for tick labels.
std::string CoordinateReadout(const std::string& caption, WorldPoint point) {
  return caption + " X: " + formatGeneral(point.x, 5) + " Y: " + formatGeneral(point.y, 5);
}

std::string TickLabel(double value) { return formatGeneral(value, 4); }

// Shape 1 gives a triangle of 3 corners and shape 2 a rectangle of 4; any other count gives that
// many corners evenly spaced on the ellipse, starting at (centreX, centreY - radiusY). A count of
// 0 or less gives none.
std::vector<WorldPoint> MarkerCorners(int shape, double centreX, double centreY, double radiusX, double radiusY) {
  if (shape == 1)
    return {
        {centreX - radiusX, centreY - radiusY}, {centreX + radiusX, centreY - radiusY}, {centreX, centreY + radiusY}};
  if (shape == 2)
    return {{centreX - radiusX, centreY - radiusY},
            {centreX + radiusX, centreY - radiusY},
            {centreX + radiusX, centreY + radiusY},
            {centreX - radiusX, centreY + radiusY}};
  std::vector<WorldPoint> corners;
  const double pi = 3.14159265358979323846;
  for (int k = 0; k < shape; ++k) {
    const double angle = 2 * pi * k / shape;
    corners.push_back({centreX + radiusX * std::sin(angle), centreY - radiusY * std::cos(angle)});
  }
  return corners;
}

// The line width scales with resolution: 96 pixels per inch gives 1 times widthLine, 600 gives 3
// times.
int CurvePenWidth(int pixelsPerInchX, int widthLine) {
  return (static_cast<int>(std::nearbyint(pixelsPerInchX / 300.0)) + 1) * widthLine;
}

}  // namespace dorvik
