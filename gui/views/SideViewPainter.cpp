#include "gui/views/SideViewPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace dorvik {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pens {
  double line;
  double restraint;
  double springs;
  double topView;
};

Pens pensFor(const TSideViewPaintSetup& setup) {
  if (setup.printing) return {12, 15, 35, 12};
  return {1, 2, 5, 2};
}

void usePen(QPainter& painter, const TSideViewPaintSetup& setup, double width) {
  QPen pen(setup.foreground);
  pen.setWidthF(width);
  painter.setPen(pen);
}

// Text whose top left corner lies at (x, y).
void textAt(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

}  // namespace

int SideX(const TSideViewPaintSetup& setup, double x) {
  return static_cast<int>(std::lround((x - setup.view.xmin) / (setup.view.xmax - setup.view.xmin) * setup.width));
}

int SideY(const TSideViewPaintSetup& setup, double y) {
  const double share = (y - setup.view.ymin) / (setup.view.ymax - setup.view.ymin);
  if (!setup.printing) return static_cast<int>(std::lround(share * setup.height));
  return static_cast<int>(std::lround(share * setup.height * 0.8) + std::lround(setup.height * 0.1));
}

void PaintSideView(QPainter& painter, const TSideViewScene& scene, const TSideViewPaintSetup& setup) {
  painter.save();
  painter.fillRect(QRect(0, 0, setup.width, setup.height), setup.background);
  if (IsDegenerate(setup.view) || setup.width <= 0 || setup.height <= 0) {
    painter.restore();
    return;
  }
  painter.setFont(setup.font);
  const Pens pens = pensFor(setup);
  const int w = setup.width;
  const int textX = setup.printing ? w / 10 : 0;
  // Pixel-sized details (hatch marks) grow with the page when printing.
  const double px = setup.printing ? w / 1000.0 : 1.0;
  const double m = scene.margin;
  usePen(painter, setup, pens.line);

  // 1. Soil layers.
  if (scene.drawLayers) {
    for (std::size_t k = 0; k < scene.layers.size(); ++k) {
      const TSideLayer& layer = scene.layers[k];
      const int top = SideY(setup, layer.top);
      const int bottom = SideY(setup, layer.bottom);
      if (k == 0) {
        painter.drawLine(0, top, w / 2, top);
        if (scene.backfillSlope > 0) {
          const double rise = (w / 4.0) * std::tan(scene.backfillSlope * kPi / 180.0);
          if (std::isfinite(rise)) painter.drawLine(w / 2, top, w / 4, static_cast<int>(std::lround(-rise)));
        } else {
          for (int i = 1; i <= 5; ++i)
            painter.drawLine(QPointF((100 + 20 * i) * px, top), QPointF((115 + 20 * i) * px, top + 5 * px));
        }
      }
      const bool reachesExcavation = layer.bottom >= m + scene.freeHeight;
      painter.drawLine(0, bottom, reachesExcavation ? w : w / 2, bottom);
      const int lineHeight = painter.fontMetrics().height();
      textAt(painter, textX, top, QString::fromStdString(layer.name));
      textAt(painter, textX, top + lineHeight, QString::fromStdString(layer.parameters));
    }
  }

  // 2. The wall.
  if (scene.hasOutline) {
    const double a = scene.halfWidth;
    const QPolygon outline({QPoint(SideX(setup, -a), SideY(setup, m)), QPoint(SideX(setup, a), SideY(setup, m)),
                            QPoint(SideX(setup, a), SideY(setup, m + scene.wallLength)),
                            QPoint(SideX(setup, -a), SideY(setup, m + scene.wallLength))});
    painter.setBrush(setup.foreground);
    painter.drawPolygon(outline);
    painter.setBrush(Qt::NoBrush);
  }

  // 3. Backfill surface and excavation level.
  painter.drawLine(0, SideY(setup, m), w / 2, SideY(setup, m));
  painter.drawLine(w / 2, SideY(setup, m + scene.freeHeight), w, SideY(setup, m + scene.freeHeight));

  // 4. Restraints.
  usePen(painter, setup, pens.restraint);
  for (double depth : scene.restraintDepths) {
    const int y = SideY(setup, depth);
    const QPointF start(w / 2.0, y);
    painter.drawLine(start, QPointF(0.52 * w, y));
    painter.drawLine(start, QPointF(0.52 * w, y - 0.01 * w));
    painter.drawLine(start, QPointF(0.52 * w, y + 0.01 * w));
  }
  // 5. External p-y curves.
  for (double depth : scene.pyDepths) {
    const int y = SideY(setup, depth);
    painter.drawLine(QPointF(w / 2.0, y), QPointF(0.45 * w, y));
    painter.drawLine(QPointF(0.43 * w, y), QPointF(0.38 * w, y));
    painter.drawLine(QPointF(0.38 * w, y), QPointF(0.40 * w, y - 0.01 * w));
    painter.drawLine(QPointF(0.38 * w, y), QPointF(0.40 * w, y + 0.01 * w));
  }
  // 6. Springs above the excavation level.
  usePen(painter, setup, pens.springs);
  for (double depth : scene.springDepths) {
    const int y = SideY(setup, depth);
    painter.drawLine(QPointF(w / 2.0, y), QPointF(0.6 * w, y));
  }

  // 7. Top view of the wall units.
  if (scene.activeWidth > 0 && scene.pyWidth > 0) {
    usePen(painter, setup, pens.topView);
    painter.setBrush(Qt::white);
    for (int i = 0; i <= 4; ++i) {
      const double cy = 70 + 2 * scene.activeWidth * i;
      const QPoint corner1(SideX(setup, 400 - scene.pyWidth), SideY(setup, cy - scene.pyWidth));
      const QPoint corner2(SideX(setup, 400 + scene.pyWidth), SideY(setup, cy + scene.pyWidth));
      const QRect square = QRect(corner1, corner2).normalized();
      painter.drawEllipse(square);
      if (i == 0) {
        textAt(painter, square.center().x() - square.width() / 10, 5, QStringLiteral("top view"));
        textAt(painter, w / 2, 5, QStringLiteral("side view"));
      }
    }
    painter.setBrush(Qt::NoBrush);
  }
  painter.restore();
}

}  // namespace dorvik
