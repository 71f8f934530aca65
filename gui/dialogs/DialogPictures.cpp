/*
 * Draws the explanatory pictures of the data dialogs by name into a fixed 260 by 200 white pixmap.
 * DialogPicture sets up the painter and a small font, then picks the scene from the name. Most
 * scenes start from Section, which paints backfill and excavation soil with the wall between.
 * Arrow adds loads, Dimension adds measured heights and text labels finish the scene. A name with
 * no scene gives a null pixmap, and the partly prepared one is dropped.
 */
#include "gui/dialogs/DialogPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace dorvik {
namespace {

// Shared by all scenes: soil fill and its surface lines, the wall, the water tables and the loads.
const QColor kSoil(205, 170, 110);
const QColor kSoilDark(150, 110, 60);
const QColor kWall(90, 100, 120);
const QColor kWater(60, 140, 220);
const QColor kLoad(200, 30, 30);

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(QPen(colour, 2));
  p.drawLine(from, to);
  // d is the unit direction of the shaft; the max with 1 keeps a zero-length arrow from dividing
  // by zero. Example: from (40,20) to (40,58) the length is 38, so d = (0,1).
  const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  // n is d turned a quarter turn; the head's base lies 8 pixels back along d and reaches 4 pixels
  // to either side along n.
  const QPointF n(-d.y(), d.x());
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({to, to - 8 * d + 4 * n, to - 8 * d - 4 * n}));
}

void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text) {
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(a, b);
  // The end ticks are horizontal, so they suit the vertical dimensions the scenes mostly draw.
  p.drawLine(a + QPointF(-4, 0), a + QPointF(4, 0));
  p.drawLine(b + QPointF(-4, 0), b + QPointF(4, 0));
  // The 60 by 16 text box starts 4 pixels right of the midpoint and is centred on it vertically.
  // Example: a (150,30), b (150,110) puts the box at (154,62).
  p.drawText(QRectF((a.x() + b.x()) / 2 + 4, (a.y() + b.y()) / 2 - 8, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Backfill on the left, excavation on the right, the wall between.
void Section(QPainter& p, int width, int height, int wallX, int topY, int excavationY) {
  // Backfill spans x 0 to wallX below topY; excavation soil spans wallX to the right edge below
  // excavationY.
  p.fillRect(0, topY, wallX, height - topY, kSoil);
  p.fillRect(wallX, excavationY, width - wallX, height - excavationY, kSoil);
  p.setPen(QPen(kSoilDark, 2));
  p.drawLine(0, topY, wallX, topY);
  p.drawLine(wallX, excavationY, width, excavationY);
  // The wall is 8 pixels wide, centred on wallX, and runs from 4 above topY to 12 above the
  // bottom. With topY 30 in a 200-high picture that is y 26 to 188.
  p.fillRect(wallX - 4, topY - 4, 8, height - topY - 8, kWall);
}

}  // namespace

QPixmap DialogPicture(const QString& name) {
  const int w = 260, h = 200;
  QPixmap pixmap(w, h);
  pixmap.fill(Qt::white);
  // The painter draws on the pixmap until it goes out of scope on return.
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  if (name == QLatin1String("Wall")) {
    Section(p, w, h, 130, 30, 110);
    Dimension(p, {150, 30}, {150, 110}, QStringLiteral("H"));
    // Node markers every 26 pixels from y 30 to 186 along the wall line: 30, 56, …, 186, seven in
    // all.
    for (int y = 30; y <= 186; y += 26) {
      p.setPen(QPen(Qt::black, 1));
      p.drawEllipse(QPointF(130, y), 2.5, 2.5);
    }
    p.drawText(QRectF(20, 8, 220, 16), Qt::AlignLeft, QStringLiteral("node 0 at the top, increments below"));
  } else if (name == QLatin1String("Configuration")) {
    Section(p, w, h, 120, 40, 110);
    // Water lines stop short of the wall on both sides: the backfill table at y 80, the excavation
    // table at y 140.
    p.fillRect(0, 80, 118, 3, kWater);
    p.fillRect(124, 140, w - 124, 3, kWater);
    Dimension(p, {140, 40}, {140, 110}, QStringLiteral("H"));
    Dimension(p, {20, 40}, {20, 80}, QStringLiteral("DWb"));
    Dimension(p, {230, 40}, {230, 140}, QStringLiteral("DWe"));
    // Arrows at x 14, 30, …, 94 (six; 110 is excluded) end at 38, just above the backfill surface
    // at 40.
    for (int x = 14; x < 110; x += 16) Arrow(p, {double(x), 16}, {double(x), 38}, kLoad);
    p.setPen(Qt::black);
    p.drawText(QRectF(30, 0, 120, 14), Qt::AlignLeft, QStringLiteral("q (top of backfill)"));
    // Plan of the wall units: Wa spacing, Wp width.
    p.setBrush(kWall);
    // Three units 14 wide and 34 apart; the line below runs from centre to centre of the first two
    // (150+7 = 157 to 184+7 = 191).
    for (int i = 0; i < 3; ++i) p.drawRect(150 + 34 * i, 172, 14, 10);
    p.setPen(Qt::black);
    p.drawLine(157, 188, 191, 188);
    p.drawText(QRectF(160, 186, 40, 14), Qt::AlignLeft, QStringLiteral("Wa"));
    p.drawText(QRectF(150, 158, 40, 14), Qt::AlignLeft, QStringLiteral("Wp"));
  } else if (name == QLatin1String("Surcharge")) {
    Section(p, w, h, 200, 60, 130);
    Arrow(p, {40, 20}, {40, 58}, kLoad);
    p.setPen(Qt::black);
    p.drawText(QRectF(46, 20, 60, 14), Qt::AlignLeft, QStringLiteral("point"));
    // Strip load arrows at x 100 to 170 in steps of 14, six in all.
    for (int x = 100; x <= 170; x += 14) Arrow(p, {double(x), 30}, {double(x), 58}, kLoad);
    p.setPen(Qt::black);
    p.drawText(QRectF(110, 12, 60, 14), Qt::AlignLeft, QStringLiteral("strip"));
    // An empty text keeps only the line; its label is drawn below it instead.
    Dimension(p, {100, 70}, {200, 70}, QString());
    p.drawText(QRectF(120, 72, 80, 14), Qt::AlignLeft, QStringLiteral("distance"));
  } else if (name == QLatin1String("ConcentratedLoads")) {
    Section(p, w, h, 130, 30, 120);
    Arrow(p, {70, 40}, {124, 40}, kLoad);
    p.setPen(Qt::black);
    p.drawText(QRectF(60, 44, 60, 14), Qt::AlignLeft, QStringLiteral("P"));
    p.setPen(QPen(kLoad, 2));
    // Qt arc angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 300,
    // leaving a gap to mark the moment.
    p.drawArc(QRectF(112, 62, 36, 36), 30 * 16, 300 * 16);
    p.setPen(Qt::black);
    p.drawText(QRectF(150, 70, 60, 14), Qt::AlignLeft, QStringLiteral("M"));
  } else if (name == QLatin1String("Tieback") || name == QLatin1String("TiebackArrangement")) {
    Section(p, w, h, 170, 30, 120);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(166, 60), QPointF(70, 110));
    p.setPen(QPen(kSoilDark, 8));
    // The thick soil-coloured end of the tieback stands for the grouted anchor.
    p.drawLine(QPointF(110, 89), QPointF(70, 110));
    p.setPen(Qt::black);
    p.drawText(QRectF(40, 116, 120, 14), Qt::AlignLeft, QStringLiteral("grouted anchor"));
    p.drawText(QRectF(176, 52, 80, 14), Qt::AlignLeft, QStringLiteral("tieback"));
  } else if (name == QLatin1String("Springs")) {
    Section(p, w, h, 110, 30, 100);
    p.setPen(QPen(Qt::black, 2));
    QPainterPath spring(QPointF(114, 50));
    // Eight zigzag points alternate between y 42 and 58 from x 122 to 178, then the spring reaches
    // its support line at x 190.
    for (int i = 0; i < 8; ++i) spring.lineTo(QPointF(122 + 8 * i, i % 2 ? 42 : 58));
    spring.lineTo(QPointF(190, 50));
    p.drawPath(spring);
    p.drawLine(190, 38, 190, 62);
    p.drawText(QRectF(120, 64, 120, 14), Qt::AlignLeft, QStringLiteral("lateral spring"));
    p.drawArc(QRectF(96, 130, 28, 28), 0, 270 * 16);
    p.drawText(QRectF(130, 136, 120, 14), Qt::AlignLeft, QStringLiteral("rotational spring"));
  } else if (name == QLatin1String("PressureDiagram")) {
    Section(p, w, h, 130, 20, 120);
    p.setPen(QPen(kLoad, 2));
    p.setBrush(QColor(240, 180, 160));
    // The trapezoid hangs on the wall face at x 126, narrow at the top (x 90) and wide at the base
    // (x 60).
    p.drawPolygon(QPolygonF({{126, 20}, {126, 190}, {60, 190}, {90, 20}}));
    p.setPen(Qt::black);
    p.drawText(QRectF(20, 80, 80, 14), Qt::AlignLeft, QStringLiteral("pressure"));
  } else {
    // Any other name gives a null pixmap, as the header promises.
    return {};
  }
  return pixmap;
}

}  // namespace dorvik
