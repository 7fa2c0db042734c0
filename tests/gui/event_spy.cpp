/*
 * Installs the spy as the widget's event filter when built and removes it when destroyed; matching
 * events are counted and still passed on.
 */
#include "event_spy.h"

#include <utility>

namespace qz::qt::test {

EventSpy::EventSpy(QWidget& widget, QEvent::Type type, std::function<void()> onEvent)
    : widget_(&widget), type_(type), onEvent_(std::move(onEvent)) {
  widget.installEventFilter(this);
}

EventSpy::~EventSpy() {
  // The QPointer turns null if the widget died first, and removal is then skipped.
  if (widget_) widget_->removeEventFilter(this);
}

bool EventSpy::eventFilter(QObject*, QEvent* event) {
  if (event->type() == type_) {
    ++seen;
    if (onEvent_) onEvent_();
  }
  return false;
}

}  // namespace qz::qt::test
