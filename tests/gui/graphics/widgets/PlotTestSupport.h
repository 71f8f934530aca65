#pragma once
// Small graphs and pixel probes shared by the plot window tests.
#include <QColor>
#include <QImage>
#include <QRect>

#include "gui/graphics/GraphPlot.h"

namespace dorvik::test {

// A depth graph with `curves` straight curves of `points` points: curve c
// runs from (0, 0) to ((c + 1), 10).
TGraphPlot DepthPlot(int curves, int points = 11);

// Whether some pixel within `radius` of (x, y) is close to `colour`.
bool HasColourNear(const QImage& image, int x, int y, QColor colour, int radius = 2);

// Pixels inside `rect` that are neither white nor grey (curve colours).
int ColouredPixels(const QImage& image, const QRect& rect);

}  // namespace dorvik::test
