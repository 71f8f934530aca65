#pragma once
// Painting of the wall side view on any QPainter: the window, a printer page
// or an image. The layer names and parameters stand in a column at the left
// and the dimensions (free height, wall length) at the right, so that no
// label runs into the wall; the drawing between them keeps one scale for
// depth and width, so tiebacks show their true angle.
#include <QColor>
#include <QFont>

#include "gui/views/SideViewModel.h"

class QFontMetrics;
class QPaintDevice;
class QPainter;

namespace dorvik {

struct TSideViewPaintSetup {
  int width = 0;
  int height = 0;
  bool printing = false;  // thick pens, sized for the page
  QFont font;
  QColor background = Qt::white;
  QColor foreground = Qt::black;
};

// The room the labels of the scene take at this font and width.
TSideRooms SideRooms(const TSideViewScene& scene, const QFontMetrics& metrics, int width);

// The world window the painting uses for the setup (fonts measured on
// `device`, the screen when none).
TWorldWindow SideWindow(const TSideViewScene& scene, const TSideViewPaintSetup& setup, QPaintDevice* device = nullptr);

// Draws the scene; a scene without a wall leaves the area filled and blank.
void PaintSideView(QPainter& painter, const TSideViewScene& scene, const TSideViewPaintSetup& setup);

}  // namespace dorvik
