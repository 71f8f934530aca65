/*
 * Sizes and places a new MDI sub-window. Its size is content plus frame, clipped to the area's
 * viewport. Its position cascades kCascadeStep pixels down and right from the newest visible,
 * normal sibling, and falls back to the corner when the window would not fit there.
 */
#include "gui/graphics/widgets/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <optional>

namespace dorvik {
namespace {

constexpr int kCascadeStep = 24;

}  // namespace

QRect PlacedRect(const QSize& area, const QSize& content, const QSize& frame, const QPoint* previous) {
  // Example: an 800x600 area, 640x480 content and an 8x30 frame give 648x510. With a previous
  // window at (200,100) the new corner is (224,124); 224+648 exceeds 800, so the window goes to
  // (0,0).
  const int width = std::max(1, std::min(content.width() + frame.width(), area.width()));
  const int height = std::max(1, std::min(content.height() + frame.height(), area.height()));
  QPoint at = previous ? *previous + QPoint(kCascadeStep, kCascadeStep) : QPoint(0, 0);
  if (at.x() + width > area.width() || at.y() + height > area.height()) at = QPoint(0, 0);
  return {at, QSize(width, height)};
}

// The share is taken of the viewport and truncated; for example, 0.5 of 1001 pixels gives 500.
QSize AreaShare(const QMdiArea& area, double widthShare, double heightShare) {
  const QSize room = area.viewport()->size();
  return {static_cast<int>(room.width() * widthShare), static_cast<int>(room.height() * heightShare)};
}

void PlaceSubWindow(QMdiArea& area, QMdiSubWindow& sub, const QSize& content) {
  // A maximised window must not pass its state on to the new one.
  area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  std::optional<QPoint> previous;
  const auto windows = area.subWindowList(QMdiArea::CreationOrder);
  // The walk is in reverse creation order, so the newest usable sibling sets the cascade.
  // Maximised and minimised windows are skipped.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (*it != &sub && (*it)->isVisible() && !(*it)->isMaximized() && !(*it)->isMinimized()) {
      previous = (*it)->pos();
      break;
    }
  // The frame: what the sub-window adds around its widget.
  QSize frame(8, 30);
  if (QWidget* widget = sub.widget()) {
    const QSize added = sub.sizeHint() - widget->sizeHint();
    if (added.width() >= 0 && added.height() >= 0 && widget->sizeHint().isValid()) frame = added;
  }
  const QRect placed = PlacedRect(area.viewport()->size(), content, frame, previous ? &*previous : nullptr);
  // The window is restored before its geometry is set, so the rectangle applies to its normal
  // state.
  sub.showNormal();
  sub.setGeometry(placed);
  area.setActiveSubWindow(&sub);
}

}  // namespace dorvik
