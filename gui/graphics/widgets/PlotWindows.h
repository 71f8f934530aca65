#pragma once
// The plot windows of the main window's MDI area: at most one per graph,
// created on first Show (over most of the area), shown and restored when minimised;
// closing a window frees it and the next Show builds a new one from the
// graph's current curves.
//
//   TPlotWindows windows(*mdiArea);
//   windows.Show(plots[PlotId::Def]);   // nullptr: the graph has no extent
#include <QPointer>
#include <map>

#include "gui/graphics/widgets/PlotForm.h"

class QMdiArea;
class QMdiSubWindow;

namespace dorvik {

class TPlotWindows {
 public:
  explicit TPlotWindows(QMdiArea& area) : area_(area) {}

  // The graph's window, built when there is none; nullptr when the graph
  // has nothing to draw (no window is left behind).
  TPlotForm* Show(TGraphPlot& plot);

  // The open window of a graph, or nullptr.
  TPlotForm* WindowOf(const TGraphPlot& plot) const;

  // Closes every plot window (before the curves are refilled or cleared).
  void CloseAll();

 private:
  QMdiArea& area_;
  std::map<const TGraphPlot*, QPointer<QMdiSubWindow>> windows_;
};

}  // namespace dorvik
