/*
 * Keeps at most one MDI subwindow per graph, keyed by the graph's address and held through
 * QPointer, so a window the user closed (deleted on close) reads as null rather than dangling.
 * Show reuses a live window or builds a TPlotForm; CloseAll closes each live window and forgets
 * them all.
 */
#include "gui/graphics/widgets/PlotWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/graphics/widgets/MdiPlacement.h"

namespace dorvik {

TPlotForm* TPlotWindows::WindowOf(const TGraphPlot& plot) const {
  const auto found = windows_.find(&plot);
  // A missing key and an already deleted subwindow both count as no window.
  if (found == windows_.end() || found->second.isNull()) return nullptr;
  return qobject_cast<TPlotForm*>(found->second->widget());
}

TPlotForm* TPlotWindows::Show(TGraphPlot& plot) {
  if (TPlotForm* open = WindowOf(plot)) {
    QMdiSubWindow* sub = windows_[&plot];
    if (sub->isMinimized()) sub->showNormal();
    sub->show();
    area_.setActiveSubWindow(sub);
    return open;
  }
  auto* form = new TPlotForm(plot);
  // The form is deleted before it joins the area, and a stale null entry is dropped, so neither an
  // empty window nor a map slot remains.
  if (!form->HasExtent()) {
    delete form;
    windows_.erase(&plot);
    return nullptr;
  }
  QMdiSubWindow* sub = area_.addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(form->windowTitle());
  QObject::connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
  windows_[&plot] = sub;
  // Most of the area, so that the graph reads well and the windows opened
  // before stay reachable.
  PlaceSubWindow(area_, *sub, AreaShare(area_, 0.85, 0.9));
  return form;
}

void TPlotWindows::CloseAll() {
  for (auto& [plot, sub] : windows_)
    if (!sub.isNull()) sub->close();
  windows_.clear();
}

}  // namespace dorvik
