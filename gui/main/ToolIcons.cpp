/*
 * Draws each tool-button picture and the numbered stage plates with an antialiased painter on a
 * transparent 48-pixel pixmap, then wraps it in an icon. Shared pieces come from small helpers: a
 * page with a folded corner, a depth axis, a sampled curve and centred bold letters, with the
 * curve helper placing upright curves on the depth axis.
 */
#include "gui/main/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace dorvik {
namespace {

constexpr int kSize = 48;  // drawn at twice the shown size

// Transparent fill, so only the drawn shapes show on the button.
QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void Page(QPainter& p) {
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  // The top-right corner is cut from (32,4) to (40,12); the two lines below draw the fold.
  QPolygonF page({{10, 4}, {32, 4}, {40, 12}, {40, 44}, {10, 44}});
  p.drawPolygon(page);
  p.drawLine(QPointF(32, 4), QPointF(32, 12));
  p.drawLine(QPointF(32, 12), QPointF(40, 12));
}

// Samples f at 21 points, t = 0, 0.05, ..., 1, at 14 pixels per unit of f. Upright, t runs down
// from y 6 to 42, with f = 0 at x 24 and f = 1 at x 38; flat, t runs right from x 6 to 42 and f
// moves y up from 24.
void Curve(QPainter& p, const std::function<double(double)>& f, const QColor& colour, bool vertical) {
  p.setPen(QPen(colour, 3));
  QPainterPath path;
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 20.0;
    const double v = f(t);
    const QPointF point = vertical ? QPointF(24 + 14 * v, 6 + 36 * t) : QPointF(6 + 36 * t, 24 - 14 * v);
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// x 24 and y 6 are where upright curves have f = 0 and t = 0, so each curve hangs from these axes.
void DepthAxis(QPainter& p) {
  p.setPen(QPen(Qt::gray, 2));
  p.drawLine(24, 4, 24, 44);
  p.drawLine(8, 6, 40, 6);
}

void Letters(QPainter& p, const QString& text, const QColor& colour) {
  QFont font = p.font();
  font.setBold(true);
  // Three or more characters, such as "out", get 16 pixels; one or two get 22.
  font.setPixelSize(text.size() > 2 ? 16 : 22);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

}  // namespace

QIcon ToolIcon(ToolPicture picture) {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor brown(150, 100, 50), steel(70, 90, 120), blue(20, 60, 200), red(200, 30, 30), green(20, 140, 60);
  // No default: a value not listed leaves the icon blank.
  switch (picture) {
    case ToolPicture::New:
      Page(p);
      break;
    case ToolPicture::Open:
      p.setPen(QPen(Qt::black, 2));
      p.setBrush(QColor(240, 200, 80));
      p.drawPolygon(QPolygonF({{4, 14}, {18, 14}, {22, 18}, {44, 18}, {44, 42}, {4, 42}}));
      break;
    case ToolPicture::Save:
      p.setPen(QPen(Qt::black, 2));
      p.setBrush(steel);
      p.drawRect(6, 6, 36, 36);
      p.setBrush(Qt::white);
      p.drawRect(12, 6, 24, 14);
      p.drawRect(14, 28, 20, 14);
      break;
    case ToolPicture::Title:
      Page(p);
      Letters(p, QStringLiteral("T"), Qt::black);
      break;
    case ToolPicture::Wall:
      p.fillRect(20, 4, 8, 40, steel);
      Letters(p, QStringLiteral("EI"), Qt::white);
      break;
    case ToolPicture::Configuration:
      p.fillRect(0, 14, 22, 34, brown);
      p.fillRect(26, 28, 22, 20, brown);
      p.fillRect(21, 4, 6, 44, steel);
      break;
    case ToolPicture::Soil:
      for (int i = 0; i < 4; ++i) p.fillRect(4, 6 + 10 * i, 40, 9, QColor(200 - 25 * i, 160 - 20 * i, 90));
      break;
    case ToolPicture::Run:
      p.setPen(Qt::NoPen);
      p.setBrush(green);
      p.drawPolygon(QPolygonF({{12, 6}, {42, 24}, {12, 42}}));
      break;
    case ToolPicture::Stages:
      for (int i = 0; i < 3; ++i) p.fillRect(6 + 12 * i, 30 - 10 * i, 12, 14 + 10 * i, QColor(150, 100 + 30 * i, 50));
      break;
    case ToolPicture::Output:
      Page(p);
      Letters(p, QStringLiteral("out"), blue);
      break;
    case ToolPicture::Profile:
      p.fillRect(0, 20, 48, 28, brown);
      p.fillRect(0, 30, 48, 4, QColor(60, 140, 220));
      p.fillRect(21, 4, 6, 40, steel);
      break;
    case ToolPicture::View3d:
      p.setPen(QPen(steel, 3));
      p.setBrush(QColor(170, 190, 220));
      p.drawPolygon(QPolygonF({{8, 16}, {30, 16}, {40, 8}, {18, 8}}));
      p.drawPolygon(QPolygonF({{8, 16}, {30, 16}, {30, 42}, {8, 42}}));
      p.drawPolygon(QPolygonF({{30, 16}, {40, 8}, {40, 34}, {30, 42}}));
      break;
    case ToolPicture::PY:
      // tanh(8(t - 0.5)) climbs from about -1 at t 0 (y 38) to about 1 at t 1 (y 10), steepest
      // midway.
      Curve(
          p, [](double t) { return std::tanh(8 * (t - 0.5)); }, red, false);
      break;
    case ToolPicture::Deflection:
      DepthAxis(p);
      Curve(
          p, [](double t) { return 1 - t * 1.6; }, blue, true);
      break;
    case ToolPicture::Moment:
      DepthAxis(p);
      // Peaks with f 1.2 at t 0.5, that is x 40.8 at y 24.
      Curve(
          p, [](double t) { return std::sin(3.14159 * t) * 1.2; }, red, true);
      break;
    case ToolPicture::Shear:
      DepthAxis(p);
      Curve(
          p, [](double t) { return std::cos(3.14159 * t); }, green, true);
      break;
    case ToolPicture::Reaction:
      DepthAxis(p);
      Curve(
          p, [](double t) { return t < 0.4 ? 0 : -std::sin(3.14159 * (t - 0.4) / 0.6) * 1.2; }, brown, true);
      break;
    case ToolPicture::Pressure:
      DepthAxis(p);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(220, 120, 60));
      p.drawPolygon(QPolygonF({{24, 6}, {24, 42}, {42, 42}}));
      break;
    case ToolPicture::Three:
      for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(Qt::gray, 1));
        p.drawLine(8 + 16 * i, 4, 8 + 16 * i, 44);
        p.setPen(QPen(i == 0 ? blue : i == 1 ? red : green, 3));
        // Columns on x 8, 24 and 40; each line bends at a middle point 6 to the right, except the
        // third, where `6 * (i == 2)` pulls that point back so the line runs straight.
        p.drawLine(8 + 16 * i, 6, 14 + 16 * i - 6 * (i == 2), 24);
        p.drawLine(14 + 16 * i - 6 * (i == 2), 24, 8 + 16 * i, 42);
      }
      break;
    case ToolPicture::Pan:
      Letters(p, QString(QChar(0x2725)), Qt::black);
      break;
    case ToolPicture::ZoomWindow:
      p.setPen(QPen(Qt::black, 2, Qt::DashLine));
      p.drawRect(8, 8, 32, 32);
      break;
    case ToolPicture::Zooming:
      Letters(p, QStringLiteral("±"), Qt::black);
      break;
    case ToolPicture::Rotating:
      Letters(p, QString(QChar(0x21BB)), Qt::black);
      break;
    case ToolPicture::ZoomIn:
      Letters(p, QStringLiteral("+"), Qt::black);
      break;
    case ToolPicture::ZoomOut:
      Letters(p, QStringLiteral("-"), Qt::black);
      break;
    case ToolPicture::Restart:
      Letters(p, QString(QChar(0x2302)), Qt::black);
      break;
    case ToolPicture::Deformed:
      p.fillRect(21, 4, 6, 40, QColor(170, 190, 220));
      Curve(
          p, [](double t) { return 0.9 - t; }, red, true);
      break;
  }
  return QIcon(pixmap);
}

// A stage number of three or more characters gets the smaller font in Letters.
QIcon StageIcon(int stage) {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(240, 230, 200));
  p.drawRoundedRect(4, 4, 40, 40, 6, 6);
  Letters(p, QString::number(stage), Qt::black);
  return QIcon(pixmap);
}

}  // namespace dorvik
