#pragma once
// The events after which an edit may be in the project: a key or mouse
// button let go, or the focus leaving a field (which commits its entry).
// Watchers of the project look at it once such an event has been handled.
#include <QEvent>

namespace dorvik {

inline bool EndsAnEdit(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
      return true;
    default:
      return false;
  }
}

}  // namespace dorvik
