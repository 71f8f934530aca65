/*
 * Maps a soil layer code to a QBrush for the soil strip. Seven codes get a white tile painted here
 * with a few lines or dots, five get a built-in Qt hatch in black, and any other code gets plain
 * white. Tiles are drawn on a 16-unit grid and scaled with the device resolution, so a texture
 * keeps about the same size in inches on screen and in print.
 */
#include "gui/graphics/widgets/SoilFills.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace dorvik {
namespace {

// One tile of a texture, drawn at `scale` times a 16-pixel base tile.
QImage textureTile(int code, int scale) {
  // The painter is scaled, so its 1-unit pens grow with the tile: scale 3 gives a 48-pixel tile
  // with strokes 3 pixels wide.
  const int size = 16 * scale;
  QImage tile(size, size, QImage::Format_RGB32);
  tile.fill(Qt::white);
  QPainter p(&tile);
  p.scale(scale, scale);
  switch (code) {
    case 1:  // clay: short dashes in brown rows
      p.setPen(QPen(QColor(139, 90, 43), 1));
      p.drawLine(1, 3, 6, 3);
      p.drawLine(9, 3, 14, 3);
      p.drawLine(5, 11, 10, 11);
      break;
    case 7:  // sand: stipple
      p.setPen(QPen(QColor(160, 120, 40), 1));
      for (const QPoint& d : {QPoint(2, 2), QPoint(9, 4), QPoint(5, 9), QPoint(13, 11), QPoint(1, 13), QPoint(11, 15)})
        p.drawEllipse(d, 1, 1);
      break;
    case 8:  // silt: dots and dashes
      p.setPen(QPen(QColor(100, 100, 60), 1));
      p.drawLine(2, 4, 7, 4);
      p.drawPoint(12, 4);
      p.drawPoint(4, 12);
      p.drawLine(9, 12, 14, 12);
      break;
    case 9:  // strong rock: close brickwork
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.drawLine(0, 0, 16, 0);
      p.drawLine(0, 8, 16, 8);
      p.drawLine(4, 0, 4, 8);
      p.drawLine(12, 8, 12, 16);
      break;
    case 10:  // weak rock: open brickwork with cracks
      p.setPen(QPen(QColor(120, 120, 120), 1));
      p.drawLine(0, 0, 16, 0);
      p.drawLine(8, 0, 8, 16);
      p.drawLine(2, 10, 5, 13);
      break;
    case 11:  // circles
      p.setPen(QPen(QColor(60, 110, 60), 1));
      p.drawEllipse(QPoint(8, 8), 4, 4);
      break;
    case 12:  // small crosses
      p.setPen(QPen(QColor(60, 60, 130), 1));
      p.drawLine(3, 3, 6, 6);
      p.drawLine(6, 3, 3, 6);
      p.drawLine(11, 11, 14, 14);
      p.drawLine(14, 11, 11, 14);
      break;
    default:
      break;
  }
  return tile;
}

}  // namespace

QBrush SoilFillBrush(int code, int pixelsPerInch) {
  // Integer division picks the factor: 72 ppi gives 0, clamped to 1; 96 gives 1; 300 gives 3; 1200
  // gives 12, clamped to 8.
  const int scale = std::clamp(pixelsPerInch / 96, 1, 8);
  switch (code) {
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      return QBrush(textureTile(code, scale));
    case 2:
      return QBrush(Qt::black, Qt::BDiagPattern);
    case 3:
      return QBrush(Qt::black, Qt::CrossPattern);
    case 4:
      return QBrush(Qt::black, Qt::DiagCrossPattern);
    case 5:
      return QBrush(Qt::black, Qt::HorPattern);
    case 6:
      return QBrush(Qt::black, Qt::VerPattern);
    default:
      return QBrush(Qt::white);
  }
}

}  // namespace dorvik
