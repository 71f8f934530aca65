/*
 * Paints a TSideViewScene onto any QPainter. PaintSideView fills the area and gets the fitted
 * world window through SideWindow, which measures the label rooms with SideRooms and hands them to
 * FittedWindow. Only when that window is not degenerate does it run a SidePainter. SidePainter
 * computes the same window and rooms in its constructor so that the drawing and the label columns
 * agree. It then paints in passes from back to front, with unit_ scaling pens and marks when
 * printing.
 */
#include "gui/views/SideViewPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace dorvik {
namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kWater(30, 110, 220);
const QColor kTieback(150, 90, 20);
// Layer fills cycle through these four shades by layer index modulo 4.
const QColor kLayerFills[] = {QColor(250, 240, 215), QColor(235, 225, 200), QColor(245, 232, 205),
                              QColor(228, 218, 195)};

QString q(const std::string& text) { return QString::fromStdString(text); }

QString freeHeightText(const TSideViewScene& scene) {
  return QStringLiteral("Free height ") + q(ShownLength(scene, scene.freeHeight));
}

QString wallLengthText(const TSideViewScene& scene) {
  return QStringLiteral("Wall length ") + q(ShownLength(scene, scene.wallLength));
}

// Holds references to the painter, scene and setup, so it lives only within the PaintSideView call
// that builds it.
class SidePainter {
 public:
  SidePainter(QPainter& painter, const TSideViewScene& scene, const TSideViewPaintSetup& setup)
      : p_(painter), scene_(scene), setup_(setup), metrics_(setup.font, painter.device()) {
    view_ = SideWindow(scene, setup, painter.device());
    rooms_ = SideRooms(scene, metrics_, setup.width);
    // When printing, pens and marks grow with the page: a 3000-pixel page gives unit 3, while the
    // screen always uses 1.
    unit_ = setup.printing ? std::max(1.0, setup.width / 1000.0) : 1.0;
    // pad_ is a third of the line height and spaces labels from lines and edges.
    pad_ = metrics_.height() / 3;
  }

  void Paint() {
    p_.setFont(setup_.font);
    p_.setRenderHint(QPainter::Antialiasing, true);
    // The order matters: each pass paints over the earlier ones, so the wall covers tieback starts
    // and the labels come last with their background boxes.
    layers();
    surfaces();
    water();
    tiebacks();
    wall();
    marks();
    dimensions();
    layerLabels();
  }

 private:
  // Coordinates go through the rounded ScreenX and ScreenY, so lines land on whole pixels.
  double X(double x) const { return ScreenX(view_, setup_.width, x); }
  double Y(double y) const { return ScreenY(view_, setup_.height, y); }
  // The wall is at least 4 units wide, two on each side of x = 0, even when halfWidth maps to less
  // than a pixel.
  double wallLeft() const { return std::min(X(-scene_.halfWidth), X(0) - 2 * unit_); }
  double wallRight() const { return std::max(X(scene_.halfWidth), X(0) + 2 * unit_); }
  double drawLeft() const { return rooms_.left; }
  double drawRight() const { return setup_.width - rooms_.right; }
  double excavation() const { return Y(scene_.margin + scene_.freeHeight); }

  void pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen line(colour);
    line.setWidthF(width * unit_);
    line.setStyle(style);
    p_.setPen(line);
  }

  // Text with its top left corner at (x, y), on a plain background.
  void label(double x, double y, const QString& text, const QColor& colour) {
    // The box, widened by one pixel on each side, blanks what lies beneath so text stays legible
    // over fills and lines.
    const QRectF box(x, y, metrics_.horizontalAdvance(text), metrics_.height());
    p_.fillRect(box.adjusted(-1, 0, 1, 0), setup_.background);
    p_.setPen(colour);
    p_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  }

  void layers() {
    if (!scene_.drawLayers) return;
    const double ground = Y(scene_.margin);
    for (std::size_t k = 0; k < scene_.layers.size(); ++k) {
      const TSideLayer& layer = scene_.layers[k];
      // Fills are clipped below the ground line on the backfill side, and below the excavation on
      // the right side. A layer ending above the excavation draws nothing on the right.
      const double top = std::max(Y(layer.top), ground);
      const double bottom = Y(layer.bottom);
      // Layers of zero or inverted pixel height are skipped.
      if (!(bottom > top)) continue;
      const QColor fill = kLayerFills[k % 4];
      p_.fillRect(QRectF(QPointF(drawLeft(), top), QPointF(wallLeft(), bottom)), fill);
      const double right = std::max(top, excavation());
      if (bottom > right) p_.fillRect(QRectF(QPointF(wallRight(), right), QPointF(drawRight(), bottom)), fill);
      pen(setup_.foreground, 1);
      p_.drawLine(QPointF(drawLeft(), bottom), QPointF(wallLeft(), bottom));
      if (bottom > excavation()) p_.drawLine(QPointF(wallRight(), bottom), QPointF(drawRight(), bottom));
    }
  }

  void layerLabels() {
    if (!scene_.drawLayers) return;
    // Room for the label text after a pad on each side; longer names and parameter lines are cut
    // with an ellipsis.
    const int room = std::max(0, rooms_.left - 2 * pad_);
    double free = 0;
    for (const TSideLayer& layer : scene_.layers) {
      // Each label pair starts at its layer top, or below the previous pair when that reaches
      // lower, so thin layers never stack labels. With line height 15 the next pair starts at
      // least 32 pixels down.
      const double y = std::max(Y(layer.top) + 1, free);
      const QString name = metrics_.elidedText(q(layer.name), Qt::ElideRight, room);
      const QString parameters = metrics_.elidedText(q(layer.parameters), Qt::ElideRight, room);
      label(pad_, y, name, setup_.foreground);
      label(pad_, y + metrics_.height(), parameters, setup_.foreground);
      free = y + 2 * metrics_.height() + 2;
    }
  }

  void surfaces() {
    pen(setup_.foreground, 1.5);
    const double ground = Y(scene_.margin);
    // A slope strictly between 0 and 90 degrees draws a rising backfill surface from the wall to
    // the left edge, stopped at the client top; any other slope draws a level, hatched surface.
    if (scene_.backfillSlope > 0 && scene_.backfillSlope < 90) {
      // The rise is the horizontal span times the slope's tangent: 200 pixels at 45 degrees rise
      // 200 pixels.
      const double rise = (wallLeft() - drawLeft()) * std::tan(scene_.backfillSlope * kPi / 180);
      p_.drawLine(QPointF(wallLeft(), ground), QPointF(drawLeft(), std::max(0.0, ground - rise)));
    } else {
      p_.drawLine(QPointF(drawLeft(), ground), QPointF(wallLeft(), ground));
      hatch(drawLeft(), wallLeft(), ground);
    }
    p_.drawLine(QPointF(wallRight(), excavation()), QPointF(drawRight(), excavation()));
    hatch(wallRight(), drawRight(), excavation());
  }

  void hatch(double from, double to, double y) {
    pen(setup_.foreground, 1);
    // Hatch strokes run every 12 units, each going half a step right and down; the loop stops
    // before a stroke would pass `to`.
    const double step = 12 * unit_;
    for (double x = from + step / 2; x + step / 2 < to; x += step)
      p_.drawLine(QPointF(x, y), QPointF(x + step / 2, y + step / 2));
  }

  void water() {
    auto level = [&](double depth, double from, double to, bool labelLeft) {
      const double y = Y(scene_.margin + depth);
      pen(kWater, 1.5, Qt::DashLine);
      p_.drawLine(QPointF(from, y), QPointF(to, y));
      // A filled triangle points down onto the water line at the middle of its span.
      const double mark = (from + to) / 2;
      const double size = 5 * unit_;
      p_.setBrush(kWater);
      pen(kWater, 1);
      p_.drawPolygon(
          QPolygonF({QPointF(mark - size, y - 2 * size), QPointF(mark + size, y - 2 * size), QPointF(mark, y)}));
      p_.setBrush(Qt::NoBrush);
      const QString text = QStringLiteral("Water ") + q(ShownLength(scene_, depth));
      const double width = metrics_.horizontalAdvance(text);
      // The backfill label ends a pad left of the wall but never starts left of drawLeft; the
      // excavation label starts a pad right of the wall.
      const double x = labelLeft ? std::max(drawLeft(), wallLeft() - pad_ - width) : wallRight() + pad_;
      label(x, y - metrics_.height() - 1, text, kWater);
    };
    if (scene_.waterBackfill) level(*scene_.waterBackfill, drawLeft(), wallLeft(), true);
    if (scene_.waterExcavation) level(std::max(*scene_.waterExcavation, 0.0), wallRight(), drawRight(), false);
  }

  void tiebacks() {
    int number = 0;
    for (const TSideTieback& tieback : scene_.tiebacks) {
      ++number;
      const double angle = tieback.angle * kPi / 180;
      // The rod leaves the wall's left face and runs left and down. A rod of 10 at 30 degrees ends
      // 8.66 further left than the half width and 5 below its start.
      const QPointF start(wallLeft(), Y(tieback.depth));
      const QPointF end(X(-scene_.halfWidth - tieback.length * std::cos(angle)),
                        Y(tieback.depth + tieback.length * std::sin(angle)));
      pen(kTieback, 2);
      p_.drawLine(start, end);
      // The anchor: a block in line with the rod beyond its free length.
      const QPointF along = (end - start) / std::max(1.0, std::hypot(end.x() - start.x(), end.y() - start.y()));
      pen(kTieback, 6);
      p_.drawLine(end, end + along * 18 * unit_);
      const QString text = QStringLiteral("Tieback %1: %2, %3\u00B0")
                               .arg(number)
                               .arg(q(ShownLength(scene_, tieback.depth - scene_.margin)))
                               .arg(tieback.angle, 0, 'g', 4);
      const double width = metrics_.horizontalAdvance(text);
      // Normally right-aligned a pad left of the wall, never left of drawLeft; the upper bound is
      // raised to drawLeft so std::clamp keeps low <= high when the wall sits near the left edge.
      const double x = std::clamp(wallLeft() - pad_ - width, drawLeft(), std::max(drawLeft(), wallLeft() - width));
      label(x, start.y() - metrics_.height() - 1, text, kTieback);
    }
  }

  void wall() {
    // The wall runs from the ground, world y = m, down to its tip at m + L.
    const QRectF outline(QPointF(wallLeft(), Y(scene_.margin)),
                         QPointF(wallRight(), Y(scene_.margin + scene_.wallLength)));
    p_.fillRect(outline, QColor(90, 90, 90));
    pen(setup_.foreground, 1);
    p_.drawRect(outline);
  }

  void marks() {
    const double w = wallRight();
    // Marks reach a quarter of the excavation side's width, at least 12 units.
    const double reach = std::max(12 * unit_, (drawRight() - w) * 0.25);
    pen(setup_.foreground, 2);
    for (double depth : scene_.restraintDepths) {
      const double y = Y(depth);
      p_.drawLine(QPointF(w, y), QPointF(w + reach / 2, y));
      p_.drawLine(QPointF(w, y), QPointF(w + reach / 2, y - reach / 4));
      p_.drawLine(QPointF(w, y), QPointF(w + reach / 2, y + reach / 4));
    }
    // p-y marks are a broken line left of the wall, ending in an arrow head that points away from
    // it.
    for (double depth : scene_.pyDepths) {
      const double y = Y(depth);
      const double left = wallLeft();
      p_.drawLine(QPointF(left, y), QPointF(left - reach / 2, y));
      p_.drawLine(QPointF(left - reach * 0.6, y), QPointF(left - reach, y));
      p_.drawLine(QPointF(left - reach, y), QPointF(left - reach * 0.85, y - reach / 8));
      p_.drawLine(QPointF(left - reach, y), QPointF(left - reach * 0.85, y + reach / 8));
    }
    pen(setup_.foreground, 5);
    // Springs are thick bars across the full reach on the excavation side.
    for (double depth : scene_.springDepths) p_.drawLine(QPointF(w, Y(depth)), QPointF(w + reach, Y(depth)));
  }

  // A vertical dimension line with arrow heads from y0 to y1 at x, and its
  // text beside it at the middle.
  void dimension(double x, double y0, double y1, const QString& text, double textY) {
    pen(setup_.foreground, 1);
    p_.drawLine(QPointF(x, y0), QPointF(x, y1));
    const double head = 5 * unit_;
    // Each end gets an arrow head pointing at its tip and a tick across the line. Sign 1 opens the
    // head downward from y0; sign -1 opens it upward from y1.
    for (const auto& [tip, sign] : {std::pair{y0, 1.0}, std::pair{y1, -1.0}}) {
      p_.drawLine(QPointF(x, tip), QPointF(x - head, tip + sign * head * 1.6));
      p_.drawLine(QPointF(x, tip), QPointF(x + head, tip + sign * head * 1.6));
      p_.drawLine(QPointF(x - 2 * head, tip), QPointF(x + 2 * head, tip));
    }
    label(x + 2 * head + pad_, textY, text, setup_.foreground);
  }

  void dimensions() {
    const double top = Y(scene_.margin);
    const double tip = Y(scene_.margin + scene_.wallLength);
    // Dimension lines stand in the right room, a pad plus 10 units beyond the drawing.
    const double x = drawRight() + pad_ + 10 * unit_;
    const double lineHeight = metrics_.height();
    double freeY = (top + excavation()) / 2 - lineHeight / 2;
    double lengthY = (top + tip) / 2 - lineHeight / 2;
    // The free height dimension is drawn only when the free height is positive.
    if (scene_.freeHeight > 0) {
      // When the two texts would overlap, within a line height plus 2 pixels, the wall length text
      // moves just below the free height text.
      if (std::abs(lengthY - freeY) < lineHeight + 2) lengthY = freeY + lineHeight + 2;
      dimension(x, top, excavation(), freeHeightText(scene_), freeY);
    }
    dimension(x, top, tip, wallLengthText(scene_), lengthY);
  }

  QPainter& p_;
  const TSideViewScene& scene_;
  const TSideViewPaintSetup& setup_;
  QFontMetrics metrics_;
  TWorldWindow view_;
  TSideRooms rooms_;
  double unit_ = 1;
  int pad_ = 4;
};

}  // namespace

TSideRooms SideRooms(const TSideViewScene& scene, const QFontMetrics& metrics, int width) {
  TSideRooms rooms;
  const int pad = metrics.height() / 3;
  int labels = 0;
  if (scene.drawLayers)
    for (const TSideLayer& layer : scene.layers)
      labels =
          std::max({labels, metrics.horizontalAdvance(q(layer.name)), metrics.horizontalAdvance(q(layer.parameters))});
  // The left room fits the widest layer name or parameter line plus two pads but takes at most 35%
  // of the width; with no layer labels it is one pad.
  rooms.left = labels > 0 ? std::min(labels + 2 * pad, static_cast<int>(width * 0.35)) : pad;
  const int dimensions =
      std::max(metrics.horizontalAdvance(freeHeightText(scene)), metrics.horizontalAdvance(wallLengthText(scene)));
  // The right room fits the wider dimension text plus pads and 20 pixels for the line and arrows,
  // capped at 30% of the width.
  rooms.right = std::min(dimensions + 4 * pad + 20, static_cast<int>(width * 0.3));
  // Two lines of room above the drawing and one below.
  rooms.top = 2 * metrics.height();
  rooms.bottom = metrics.height();
  return rooms;
}

TWorldWindow SideWindow(const TSideViewScene& scene, const TSideViewPaintSetup& setup, QPaintDevice* device) {
  // Measuring on the painter's device gives the same rooms that SidePainter's constructor
  // computes, so the window checked here matches the one drawn.
  const QFontMetrics metrics = device ? QFontMetrics(setup.font, device) : QFontMetrics(setup.font);
  return FittedWindow(scene, setup.width, setup.height, SideRooms(scene, metrics, setup.width));
}

void PaintSideView(QPainter& painter, const TSideViewScene& scene, const TSideViewPaintSetup& setup) {
  // save and restore keep the pens, brushes, font and hints set while painting from reaching the
  // caller's painter.
  painter.save();
  painter.fillRect(QRect(0, 0, setup.width, setup.height), setup.background);
  // A zero-size area or a degenerate window leaves only the background.
  if (setup.width > 0 && setup.height > 0 && !IsDegenerate(SideWindow(scene, setup, painter.device())))
    SidePainter(painter, scene, setup).Paint();
  painter.restore();
}

}  // namespace dorvik
