/*
 * Paints a result graph on any QPainter device. LayoutGraphPlot turns the plot's settings and the
 * device's font height and resolution into panel, strip and title rectangles, and PaintGraphPlot
 * draws onto them in a fixed order: title, captions, ticks and grid, level lines, curves, legend,
 * soil strip, and last the panel frames. OpenPlotView derives each panel's full and starting
 * ranges, and PanelGroup maps panels to curve groups. Every size comes from the font unit and the
 * device's dots per inch, so one code path serves the window, bitmaps and printers.
 */
#include "gui/graphics/widgets/PlotPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gui/graphics/widgets/SoilFills.h"

namespace dorvik {
namespace {

// Screen coordinates are held within this distance so that the painter's
// fixed-point arithmetic never overflows for points far outside a zoomed view.
constexpr double kPixelLimit = 1e6;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Held at least 1 so that sizes derived from the resolution never become zero.
int dpiX(QPaintDevice* device) { return std::max(1, device->logicalDpiX()); }
int dpiY(QPaintDevice* device) { return std::max(1, device->logicalDpiY()); }

// Each coordinate is clamped on its own after WorldToScreen, so only points far outside the panel
// are moved.
QPointF toScreen(const TFloatPoint& p, const PlotRect& rect, const ViewRange& view, bool xOnTop) {
  const ScreenPoint s = WorldToScreen({p.x, p.y}, rect, view, xOnTop);
  return {std::clamp(static_cast<double>(s.x), -kPixelLimit, kPixelLimit),
          std::clamp(static_cast<double>(s.y), -kPixelLimit, kPixelLimit)};
}

// Built from two corners, so the rectangle covers both edge pixels (width right - left + 1).
QRect toQRect(const PlotRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); }

// The outline of a rectangle on its edges (a one-pixel pen draws a QRect one
// pixel wider than its width).
QRect frameOf(const PlotRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Rotating by -90 degrees about the centre makes the text read upward; width and height describe
// the box before rotation, so width runs along the text.
void drawRotatedText(QPainter* painter, QPointF centre, int width, int height, const QString& text) {
  painter->save();
  painter->translate(centre);
  painter->rotate(-90);
  painter->drawText(QRect(-width / 2, -height / 2, width, height), Qt::AlignCenter, text);
  painter->restore();
}

// u is the plot font's line height, px and py the device's horizontal and vertical dots per inch;
// PaintGraphPlot overwrites the defaults.
struct Metrics {
  int u = 0;  // font unit
  int px = 96;
  int py = 96;
};

// Where the panel's caption and labels sit: the x caption line and the
// tick-label line above the plot (x on top) or below it; the y caption and
// label columns left of the panel.
struct AxisBands {
  int captionLineTop = 0;
  int labelLineTop = 0;
  int yCaptionCentre = 0;
  int yLabelCentre = 0;
};

// With u = 15, py = 96 and x on top, the caption line starts 2*15 + 12 + 1 = 43 pixels above the
// panel and the tick labels one unit lower, 28 above; below the panel the labels start py/8 = 12
// pixels down and the caption one unit after them. The y columns start the same distance left of
// the panel, with px in place of py.
AxisBands axisBands(const PlotRect& panel, const Metrics& m, bool xOnTop) {
  AxisBands bands;
  if (xOnTop) {
    bands.captionLineTop = panel.top - (2 * m.u + m.py / 8 + m.u / 8);
    bands.labelLineTop = bands.captionLineTop + m.u;
  } else {
    bands.labelLineTop = panel.bottom + m.py / 8;
    bands.captionLineTop = bands.labelLineTop + m.u;
  }
  const int origin = panel.left - (2 * m.u + m.px / 8 + m.u / 8);
  bands.yCaptionCentre = origin + m.u / 2;
  bands.yLabelCentre = origin + m.u + m.u / 2;
  return bands;
}

// The axis texts are numbered from 1, hence panelIndex + 1; the x caption box is widened by a unit
// on each side, and the y caption is centred on the panel's height and written upward.
void paintCaptions(QPainter* painter, const TGraphPlot& plot, const PlotRect& panel, int panelIndex, const Metrics& m) {
  QFont bold = PlotFont(plot);
  bold.setBold(true);
  painter->setFont(bold);
  painter->setPen(Qt::black);
  const AxisBands bands = axisBands(panel, m, plot.XOnTop);
  const int width = panel.right - panel.left;
  const int height = panel.bottom - panel.top;
  painter->drawText(QRect(panel.left - m.u, bands.captionLineTop, width + 2 * m.u, m.u), Qt::AlignCenter,
                    q(plot.XAxisText(panelIndex + 1)));
  drawRotatedText(painter, QPointF(bands.yCaptionCentre, panel.top + height / 2.0), height + 2 * m.u, m.u,
                  q(plot.YAxisText(panelIndex + 1)));
}

void paintTicks(QPainter* painter, const TGraphPlot& plot, const PlotRect& panel, const ViewRange& view,
                const Metrics& m) {
  painter->setFont(PlotFont(plot));
  // Width 0 makes cosmetic one-pixel pens at any device resolution.
  const QPen tickPen(Qt::black, 0);
  QPen gridPen(QColor(128, 128, 128), 0, Qt::DotLine);
  const AxisBands bands = axisBands(panel, m, plot.XOnTop);
  const int width = panel.right - panel.left;
  const int height = panel.bottom - panel.top;

  // Tick marks are a sixteenth of an inch long (6 pixels at 96 dpi), at least one pixel, and point
  // into the panel from its x edge.
  const int xMark = std::max(1, m.py / 16);
  // AxisTicks is given the panel's width in pixels and the font unit along with the range; every
  // tick gets a mark, only major ones a dotted grid line and a label.
  for (const Tick& tick : AxisTicks(view.xmin, view.xmax, width, m.u)) {
    const double value = tick.value;
    // Only the x of the projected point is used; ymin just completes the point.
    const double x = toScreen({value, view.ymin}, panel, view, plot.XOnTop).x();
    const int edge = plot.XOnTop ? panel.top : panel.bottom;
    const int inward = plot.XOnTop ? xMark : -xMark;
    painter->setPen(tickPen);
    painter->drawLine(QPointF(x, edge), QPointF(x, edge + inward));
    if (!tick.major) continue;
    painter->setPen(gridPen);
    painter->drawLine(QPointF(x, panel.top), QPointF(x, panel.bottom));
    painter->setPen(tickPen);
    // Each label is centred in a box six units wide around its tick.
    const int labelWidth = 6 * m.u;
    painter->drawText(QRectF(x - labelWidth / 2.0, bands.labelLineTop, labelWidth, m.u), Qt::AlignCenter,
                      q(TickLabel(value)));
  }

  const int yMark = std::max(1, m.px / 16);
  for (const Tick& tick : AxisTicks(view.ymin, view.ymax, height, m.u)) {
    const double value = tick.value;
    const double y = toScreen({view.xmin, value}, panel, view, plot.XOnTop).y();
    painter->setPen(tickPen);
    painter->drawLine(QPointF(panel.left, y), QPointF(panel.left + yMark, y));
    if (!tick.major) continue;
    painter->setPen(gridPen);
    painter->drawLine(QPointF(panel.left, y), QPointF(panel.right, y));
    painter->setPen(tickPen);
    // Y labels are written upward in the label column, centred on their tick.
    drawRotatedText(painter, QPointF(bands.yLabelCentre, y), 6 * m.u, m.u, q(TickLabel(value)));
  }
}

QPolygonF markerPolygon(int shape, QPointF centre, double rx, double ry) {
  QPolygonF polygon;
  for (const WorldPoint& corner : MarkerCorners(shape, centre.x(), centre.y(), rx, ry))
    polygon << QPointF(corner.x, corner.y);
  return polygon;
}

// The level lines of a depth plot (the excavation levels): dashed across the
// panel, each text just above its line at the right; a text that would cover
// another goes to the left, then below its line.
void paintLevel(QPainter* painter, const TGraphPlot& plot, const PlotRect& panel, const ViewRange& view,
                const Metrics& m, bool labelled) {
  // Levels are drawn only when x is on top, and only where the depth lies inside the view; the
  // negated test also skips a NaN depth.
  if (plot.Levels.empty() || !plot.XOnTop) return;
  painter->save();
  QPen pen(QColor(150, 90, 20));
  pen.setStyle(Qt::DashLine);
  // One pixel of width per 96 dpi, so a high-resolution printer gets proportionally thicker
  // dashes.
  pen.setWidth(std::max(1, m.px / 96));
  painter->setPen(pen);
  painter->setFont(PlotFont(plot));
  std::vector<QRect> taken;
  for (const TGraphPlot::TLevelLine& level : plot.Levels) {
    if (!(level.Depth >= view.ymin && level.Depth <= view.ymax)) continue;
    const int y = static_cast<int>(WorldToScreen({view.xmin, level.Depth}, panel, view, plot.XOnTop).y);
    painter->drawLine(QPoint(panel.left, y), QPoint(panel.right, y));
    // PaintGraphPlot sets labelled only for the last panel, so with three panels the texts appear
    // once.
    if (!labelled || level.Text.empty()) continue;
    const int inset = m.u / 2;
    const QRect above(panel.left + inset, y - m.u, panel.right - panel.left - 2 * inset, m.u);
    const QRect below = above.translated(0, m.u);
    // Places in order of preference: right above, left above, right below, left below. The first
    // whose bounding box meets no text already drawn is taken; if all four collide, the first is
    // used anyway.
    const std::pair<QRect, int> places[] = {{above, Qt::AlignRight | Qt::AlignBottom},
                                            {above, Qt::AlignLeft | Qt::AlignBottom},
                                            {below, Qt::AlignRight | Qt::AlignTop},
                                            {below, Qt::AlignLeft | Qt::AlignTop}};
    const QString text = q(level.Text);
    auto place = places[0];
    for (const auto& candidate : places) {
      const QRect box = painter->boundingRect(candidate.first, candidate.second, text);
      if (std::none_of(taken.begin(), taken.end(), [&](const QRect& other) { return other.intersects(box); })) {
        place = candidate;
        break;
      }
    }
    // The rectangle the text really covers is recorded, so later levels avoid it.
    QRect drawn;
    painter->drawText(place.first, place.second, text, &drawn);
    taken.push_back(drawn);
  }
  painter->restore();
}

void paintCurves(QPainter* painter, const TGraphPlot& plot, int group, const PlotRect& panel, const ViewRange& view,
                 const Metrics& m) {
  // A group whose PointCount is below 2 draws nothing, markers included.
  if (plot.PointCount(group) < 2) return;
  painter->save();
  // The clip reaches one pixel past the inclusive rectangle, so curves running along the right and
  // bottom frame edges stay visible.
  painter->setClipRect(toQRect(panel).adjusted(0, 0, 1, 1));
  painter->setRenderHint(QPainter::Antialiasing, true);
  // Markers have half-sizes of 1/32 inch, 3 pixels at 96 dpi.
  const double rx = m.px / 32.0;
  const double ry = m.py / 32.0;
  const std::vector<TLine>& curves = plot.Group(group);
  for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
    const TLine& line = curves[static_cast<std::size_t>(i)];
    // Only curves both listed and shown are drawn, but i still counts the skipped ones, so colour
    // and marker shape stay tied to the curve's place in the group.
    if (!line.Listed || !line.Shown || line.Points.empty()) continue;
    const QColor colour = CurveQColour(plot, group, i);
    QPen pen(colour, CurvePenWidth(m.px, plot.WidthLine));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A point that is not a number breaks the curve rather than being drawn.
    QPolygonF polyline;
    // flush draws the gathered run only when it has at least two points; a lone finite point
    // between gaps leaves no line, though it can still get a marker.
    auto flush = [&] {
      if (polyline.size() > 1) painter->drawPolyline(polyline);
      polyline.clear();
    };
    for (const TFloatPoint& p : line.Points) {
      if (std::isfinite(p.x) && std::isfinite(p.y))
        polyline << toScreen(p, panel, view, plot.XOnTop);
      else
        flush();
    }
    flush();
    if (plot.Markers <= 0) continue;
    // Markers are outlined with the width a line width of 1 gets, at least one pixel, and stay
    // unfilled since the brush is still NoBrush.
    QPen markerPen(colour, std::max(1, CurvePenWidth(m.px, 1)));
    painter->setPen(markerPen);
    const int shape = MarkerShape(i);
    for (int k = 0; k < static_cast<int>(line.Points.size()); ++k) {
      const TFloatPoint& p = line.Points[static_cast<std::size_t>(k)];
      // HasMarker picks the point indices that get a marker from the Markers setting; non-finite
      // points get none.
      if (HasMarker(k, plot.Markers) && std::isfinite(p.x) && std::isfinite(p.y))
        painter->drawPolygon(markerPolygon(shape, toScreen(p, panel, view, plot.XOnTop), rx, ry));
    }
  }
  painter->restore();
}

// The soil strip: layers chained downward from the reference depth, the
// wall in the middle fifth, the excavation cleared beside it.
void paintSoilStrip(QPainter* painter, const TGraphPlot& plot, const PlotRect& strip, const PlotRect& panel,
                    const ViewRange& view, const Metrics& m) {
  // Group 2 holds the soil entries: the first point's y is an entry's bottom depth and its rounded
  // x the fill code; an entry without points falls back to the reference depth and code 0.
  const std::vector<TLine>& entries = plot.Group(2);
  const int count = static_cast<int>(entries.size());
  if (count == 0) return;
  painter->save();
  painter->setClipRect(toQRect(strip).adjusted(0, 0, 1, 1));
  painter->setRenderHint(QPainter::Antialiasing, false);
  // The entry at WallLineCount is the wall when that index lies from 1 to count - 1; the last
  // entry is the excavation unless it is the wall or there is no wall. Both stay out of the layer
  // chain.
  const int wall = plot.WallLineCount > 0 && plot.WallLineCount < count ? plot.WallLineCount : -1;
  const int excavation = wall >= 0 && count - 1 != wall ? count - 1 : -1;
  // Depths go through the panel's vertical scale with the strip's horizontal extent, so layers
  // line up with the curves beside them.
  auto depthY = [&](double depth) {
    PlotRect r = panel;
    r.left = strip.left;
    r.right = strip.right;
    return toScreen({view.xmin, depth}, r, view, plot.XOnTop).y();
  };
  auto entryDepth = [&](int index) {
    const TLine& line = entries[static_cast<std::size_t>(index)];
    return line.Points.empty() ? plot.ReferenceDepth : line.Points.front().y;
  };
  auto entryCode = [&](int index) {
    const TLine& line = entries[static_cast<std::size_t>(index)];
    return line.Points.empty() ? 0 : static_cast<int>(std::lround(line.Points.front().x));
  };

  QFont small = PlotFont(plot);
  small.setPointSizeF(small.pointSizeF() * 0.8);
  painter->setFont(small);
  struct Label {
    QRectF band;
    QString text;
  };
  std::vector<Label> labels;  // written last, over the wall
  // Each band runs from the previous layer's bottom to its own depth, starting at the reference
  // depth: reference 0 with layers at 3 and 7 gives bands 0 to 3 and 3 to 7. min and max order the
  // corners, so a depth above the previous one still fills its band.
  double previous = plot.ReferenceDepth;
  for (int j = 0; j < count; ++j) {
    if (j == wall || j == excavation) continue;
    const double depth = entryDepth(j);
    const double y0 = depthY(previous);
    const double y1 = depthY(depth);
    const QRectF band(QPointF(strip.left, std::min(y0, y1)), QPointF(strip.right, std::max(y0, y1)));
    painter->setPen(Qt::NoPen);
    painter->fillRect(band, SoilFillBrush(entryCode(j), m.px));
    painter->setPen(QPen(Qt::black, 0));
    painter->drawLine(QPointF(strip.left, y1), QPointF(strip.right, y1));
    const QString name = q(entries[static_cast<std::size_t>(j)].Name).trimmed();
    if (!name.isEmpty()) labels.push_back({band, name});
    previous = depth;
  }
  if (wall >= 0 && plot.ShowWall) {
    // The strip is split in fifths: the wall fills the middle one, from 2/5 to 3/5 of the width,
    // and the excavation is cleared white right of the wall from the reference depth down to its
    // entry's depth.
    const double width = (strip.right - strip.left) / 5.0;
    const double left = strip.left + 2 * width;
    if (excavation >= 0) {
      const double top = depthY(plot.ReferenceDepth);
      const double bottom = depthY(entryDepth(excavation));
      const QRectF cleared(QPointF(left + width, std::min(top, bottom)), QPointF(strip.right, std::max(top, bottom)));
      painter->fillRect(cleared, Qt::white);
      painter->setPen(QPen(Qt::black, 0));
      painter->drawLine(QPointF(left + width, bottom), QPointF(strip.right, bottom));
    }
    const double top = depthY(plot.ReferenceDepth);
    const double bottom = depthY(entryDepth(wall));
    const QRectF pile(QPointF(left, std::min(top, bottom)), QPointF(left + width, std::max(top, bottom)));
    painter->fillRect(pile, QColor(128, 128, 128));
    painter->setPen(QPen(Qt::black, 0));
    painter->drawRect(pile);
  }
  // Labels are written after the wall so they stay readable over it; a band no taller than a text
  // line gets none, the others a white box 4 pixels wider than the text at the band's centre.
  const QFontMetrics metrics(small, painter->device());
  painter->setPen(Qt::black);
  for (const Label& label : labels) {
    if (label.band.height() <= metrics.height()) continue;
    QRectF placed(0, 0, metrics.horizontalAdvance(label.text) + 4, metrics.height());
    placed.moveCenter(label.band.center());
    painter->fillRect(placed, Qt::white);
    painter->drawText(placed, Qt::AlignCenter, label.text);
  }
  painter->restore();
  painter->setPen(QPen(Qt::black, 0));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(frameOf(strip));
}

void paintTitle(QPainter* painter, const TGraphPlot& plot, const PlotRect& rect, const Metrics& m, int height) {
  if (plot.Title.empty()) return;
  QFont bold = PlotFont(plot);
  bold.setBold(true);
  painter->setFont(bold);
  painter->setPen(Qt::black);
  // At the top the title starts a sixteenth of a unit down; at the bottom its one-unit box ends
  // that far above the bottom edge of the picture.
  const int top = plot.TitleOnTop ? m.u / 16 : height - m.u - m.u / 16;
  painter->drawText(QRect(rect.left, top, rect.right - rect.left, m.u), Qt::AlignCenter, q(plot.Title));
}

}  // namespace

// Panel 0 shows group 1 and panels 1 and 2 show groups 3 and 4, so group 2, the soil entries, is
// never a panel.
int PanelGroup(int panel) { return panel == 0 ? 1 : panel + 2; }

// Each panel's full range comes from GroupRangesFor; a group without ranges, or a range without
// width or height (NaN included), gives std::nullopt for the whole graph. With StartOnWorkingRange
// the first panel opens on the working range cut to the full range, when that cut is still
// non-empty.
std::optional<PlotViewState> OpenPlotView(const TGraphPlot& plot) {
  PlotViewState state;
  state.panelCount = plot.ShowThree ? 3 : 1;
  for (int panel = 0; panel < state.panelCount; ++panel) {
    const auto ranges = GroupRangesFor(plot.Group(PanelGroup(panel)));
    if (!ranges) return std::nullopt;
    const ViewRange full{ranges->x.min, ranges->x.max, ranges->y.min, ranges->y.max};
    if (!(full.xmax > full.xmin) || !(full.ymax > full.ymin)) return std::nullopt;
    state.full[static_cast<std::size_t>(panel)] = full;
    state.view[static_cast<std::size_t>(panel)] = full;
    if (plot.StartOnWorkingRange && panel == 0)
      if (const auto working = WorkingRangesFor(plot.Group(1))) {
        ViewRange view{std::max(working->x.min, full.xmin), std::min(working->x.max, full.xmax),
                       std::max(working->y.min, full.ymin), std::min(working->y.max, full.ymax)};
        if (view.xmax > view.xmin && view.ymax > view.ymin) state.view[0] = view;
      }
  }
  return state;
}

// SizeFont counts tenths of the application font: 10 keeps it, 15 turns 9 points into 13.5; values
// below 1 count as 1, and a font without a point size is based on 9 points.
QFont PlotFont(const TGraphPlot& plot) {
  QFont font = QGuiApplication::font();
  const double base = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
  font.setPointSizeF(base * std::max(1, plot.SizeFont) / 10.0);
  return font;
}

// The font unit is the plot font's line height on the given device, at least 1.
int PlotFontUnit(const TGraphPlot& plot, QPaintDevice* device) {
  return std::max(1, QFontMetrics(PlotFont(plot), device).height());
}

PlotLayout LayoutGraphPlot(const TGraphPlot& plot, QPaintDevice* device, QSize size, int stripWidth) {
  LayoutInput input;
  input.clientWidth = size.width();
  input.clientHeight = size.height();
  input.fontUnit = PlotFontUnit(plot, device);
  input.pixelsPerInchX = dpiX(device);
  input.pixelsPerInchY = dpiY(device);
  input.xOnTop = plot.XOnTop;
  input.hasTitle = !plot.Title.empty();
  input.titleOnTop = plot.TitleOnTop;
  // The soil strip gets room only when layers are switched on and group 2 has entries.
  input.showLayers = plot.ShowLayers && plot.CurveCount(2) > 0;
  input.showThree = plot.ShowThree;
  input.stripWidth = stripWidth;
  return LayoutPlot(input);
}

PlotLayout PaintGraphPlot(QPainter* painter, const QRect& rect, const TGraphPlot& plot, const PlotViewState& view,
                          const PlotPaintOptions& options) {
  QPaintDevice* device = painter->device();
  painter->save();
  // From here on everything paints in rect-local coordinates, clipped to rect, on a white ground.
  painter->translate(rect.topLeft());
  painter->setClipRect(QRect(QPoint(0, 0), rect.size()));
  painter->fillRect(QRect(QPoint(0, 0), rect.size()), Qt::white);

  const PlotLayout layout = LayoutGraphPlot(plot, device, rect.size(), options.stripWidth);
  Metrics m;
  m.u = PlotFontUnit(plot, device);
  m.px = dpiX(device);
  m.py = dpiY(device);
  // A rect narrower or shorter than an inch gets only the white ground; its layout is still
  // returned.
  if (rect.width() < m.px || rect.height() < m.py) {
    painter->restore();
    return layout;
  }

  // Panels beyond those the layout made are not painted, so a three-panel view on a one-panel
  // layout draws one.
  const int panels = std::min<int>(view.panelCount, static_cast<int>(layout.panels.size()));
  paintTitle(painter, plot, layout.plot, m, rect.height());
  for (int i = 0; i < panels; ++i) paintCaptions(painter, plot, layout.panels[static_cast<std::size_t>(i)], i, m);
  for (int i = 0; i < panels; ++i)
    paintTicks(painter, plot, layout.panels[static_cast<std::size_t>(i)], view.view[static_cast<std::size_t>(i)], m);
  for (int i = 0; i < panels; ++i)
    paintLevel(painter, plot, layout.panels[static_cast<std::size_t>(i)], view.view[static_cast<std::size_t>(i)], m,
               i == panels - 1);
  for (int i = 0; i < panels; ++i)
    paintCurves(painter, plot, PanelGroup(i), layout.panels[static_cast<std::size_t>(i)],
                view.view[static_cast<std::size_t>(i)], m);
  // The legend appears only when the options ask for it, ShowLegend is on and group 1 has curves.
  // Its default corner is the plot area's bottom right, and any position is clamped so the box
  // stays inside rect, or at 0 when the box is larger.
  if (options.drawLegend && plot.ShowLegend && plot.CurveCount(1) > 0) {
    const QSize size = LegendSize(plot, device);
    QPoint topLeft =
        options.legendTopLeft.value_or(QPoint(layout.plot.right - size.width(), layout.plot.bottom - size.height()));
    topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, rect.width() - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, rect.height() - size.height())));
    PaintLegend(painter, topLeft, plot);
  }
  // The strip takes the first panel's vertical scale and view.
  if (layout.strip && !layout.panels.empty())
    paintSoilStrip(painter, plot, *layout.strip, layout.panels.front(), view.view[0], m);
  painter->setPen(QPen(Qt::black, 0));
  painter->setBrush(Qt::NoBrush);
  // Frames come after curves, grid and legend, so no panel edge is covered.
  for (int i = 0; i < panels; ++i) painter->drawRect(frameOf(layout.panels[static_cast<std::size_t>(i)]));
  painter->restore();
  return layout;
}

QColor CurveQColour(const TGraphPlot& plot, int group, int index) {
  const PlotColour& c = plot.ColourOf(group, index);
  return QColor(c.red, c.green, c.blue);
}

// Legend texts pair with the listed curves of group 1 in order, the n-th listed curve taking the
// n-th item, and the loop stops when the items run out; a shown curve gets a trailing " *".
std::vector<LegendEntry> LegendEntries(const TGraphPlot& plot) {
  std::vector<LegendEntry> entries;
  const std::vector<std::string> items = plot.LegendItems();
  std::size_t item = 0;
  for (int i = 0; i < plot.CurveCount(1) && item < items.size(); ++i) {
    const TLine& line = plot.Curve(1, i);
    if (!line.Listed) continue;
    LegendEntry entry;
    entry.curve = i;
    entry.text = items[item++] + (line.Shown ? " *" : "");
    entry.colour = CurveQColour(plot, 1, i);
    entries.push_back(std::move(entry));
  }
  return entries;
}

QFont LegendFontOf(const TGraphPlot& plot) {
  QFont font = QGuiApplication::font();
  // LegendFont is scaled by SizeFont in tenths like the plot font, and never goes below 1 point.
  font.setPointSizeF(std::max(1.0, plot.LegendFont * std::max(1, plot.SizeFont) / 10.0));
  return font;
}

int LegendItemHeight(const TGraphPlot& plot, QPaintDevice* device) {
  const double points = LegendFontOf(plot).pointSizeF();
  // Rows are 1.5 times the font size, converted from points (1/72 inch) to pixels: a 10-point
  // legend at 96 dpi gives lround(20) = 20 pixels.
  return std::max(1, static_cast<int>(std::lround(1.5 * points * dpiY(device) / 72.0)));
}

QSize LegendSize(const TGraphPlot& plot, QPaintDevice* device) {
  const QFontMetrics metrics(LegendFontOf(plot), device);
  int longest = 0;
  for (const std::string& item : plot.LegendItems())
    longest = std::max(longest, metrics.horizontalAdvance(q(item + " *")));
  const int count = static_cast<int>(plot.LegendItems().size());
  // The width fits the longest item with its " *" plus a quarter inch; the height counts every
  // item LegendItems returns, plus 3 pixels for the frame.
  return {longest + dpiX(device) / 4, count * LegendItemHeight(plot, device) + 3};
}

// Entries start one pixel below the frame's top and a sixteenth of an inch in, each in its curve's
// colour and one row height apart.
void PaintLegend(QPainter* painter, QPoint topLeft, const TGraphPlot& plot) {
  QPaintDevice* device = painter->device();
  const QSize size = LegendSize(plot, device);
  const int itemHeight = LegendItemHeight(plot, device);
  painter->save();
  const QRect box(topLeft, size);
  painter->fillRect(box, Qt::white);
  painter->setPen(QPen(Qt::black, 0));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(box);
  painter->setFont(LegendFontOf(plot));
  const int indent = dpiX(device) / 16;
  int top = topLeft.y() + 1;
  for (const LegendEntry& entry : LegendEntries(plot)) {
    painter->setPen(entry.colour);
    painter->drawText(QRect(topLeft.x() + indent, top, size.width() - indent, itemHeight),
                      Qt::AlignVCenter | Qt::AlignLeft, q(entry.text));
    top += itemHeight;
  }
  painter->restore();
}

}  // namespace dorvik
