/*
 * Builds the sample graphs and pixel probes the plot tests share. DepthPlot fills group 1 with
 * straight curves of evenly spaced points, the pixel-exact basis of every test's world
 * coordinates. HasColourNear searches a square around a pixel, within 60 in each channel.
 * ColouredPixels counts only pixels whose channels differ by more than 40, so white, black and
 * greys, such as axes, text and the black curve, never count.
 */
#include "PlotTestSupport.h"

#include <cstdlib>

namespace dorvik::test {

TGraphPlot DepthPlot(int curves, int points) {
  TGraphPlot plot;
  plot.Caption = "Deflection vs Depth";
  plot.CurveName = "Load #";
  plot.XCaption = "Deflection";
  plot.XUnits = "L";
  plot.YCaption = "Depth";
  plot.XOnTop = true;
  plot.SetCurveCount(1, curves);
  plot.SetPointCount(1, points);
  for (int c = 0; c < curves; ++c)
    for (int i = 0; i < points; ++i) {
      // f runs from 0 to 1; a one-point curve puts its only point at the origin and avoids
      // dividing by zero.
      const double f = points > 1 ? static_cast<double>(i) / (points - 1) : 0;
      plot.Curve(1, c).Points[static_cast<std::size_t>(i)] = {(c + 1) * f, 10 * f};
    }
  return plot;
}

bool HasColourNear(const QImage& image, int x, int y, QColor colour, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p(x + dx, y + dy);
      // Probes near the picture's edge skip pixels outside it.
      if (!image.rect().contains(p)) continue;
      const QColor c = image.pixelColor(p);
      if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60 &&
          std::abs(c.blue() - colour.blue()) < 60)
        return true;
    }
  return false;
}

int ColouredPixels(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QColor c = image.pixelColor(x, y);
      const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      if (spread > 40) ++count;
    }
  return count;
}

}  // namespace dorvik::test
