#pragma once
// Where a new window of the main window's MDI area opens: at the size its
// content asks for, never larger than the area's visible part, placed below
// and to the right of the window opened before it while it still fits, and
// always in its normal (framed) state, whatever state the other windows are
// in.
//
//   QMdiSubWindow* sub = area->addSubWindow(form, flags);
//   PlaceSubWindow(*area, *sub, form->sizeHint());
#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace dorvik {

// The rectangle (in the area's viewport) of a window whose content asks for
// `content` (the frame adds `frame`), the `previous` window's top left
// giving the cascade position (none: the top left corner).
QRect PlacedRect(const QSize& area, const QSize& content, const QSize& frame, const QPoint* previous);

// A share of the visible area, for windows without a natural size (plots,
// the 3D view): `widthShare` and `heightShare` between 0 and 1.
QSize AreaShare(const QMdiArea& area, double widthShare, double heightShare);

// Sizes, places and shows the sub-window normally and makes it active.
void PlaceSubWindow(QMdiArea& area, QMdiSubWindow& sub, const QSize& content);

}  // namespace dorvik
