#pragma once
// Painting of the wall side view on any QPainter: the window, a printer page
// or an image.
#include <QColor>
#include <QFont>

#include "gui/views/SideViewModel.h"

class QPainter;

namespace dorvik {

struct TSideViewPaintSetup {
  TWorldWindow view;
  int width = 0;
  int height = 0;
  bool printing = false;  // page mapping (10 % margins above and below), thick black pens
  QFont font;
  QColor background = Qt::white;
  QColor foreground = Qt::black;
};

// World to device for the setup: the screen mapping, or on a page
// px = (x - vxmin) / (vxmax - vxmin) * width and
// py = (y - vymin) / (vymax - vymin) * height * 0.8 + height * 0.1.
int SideX(const TSideViewPaintSetup& setup, double x);
int SideY(const TSideViewPaintSetup& setup, double y);

// Draws the scene; a degenerate view leaves the area filled and blank.
void PaintSideView(QPainter& painter, const TSideViewScene& scene, const TSideViewPaintSetup& setup);

}  // namespace dorvik
