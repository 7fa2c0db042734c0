/*
 * Filters the watched widget's events, counting each paint and running the callback first, without
 * consuming any event.
 */
#include "paint_spy.h"

#include <QEvent>
#include <utility>

namespace qz::qt::test {

PaintSpy::PaintSpy(QWidget& widget, std::function<void()> onPaint) : widget_(&widget), onPaint_(std::move(onPaint)) {
  widget.installEventFilter(this);
}

PaintSpy::~PaintSpy() {
  // The QPointer is null once the widget is destroyed, so removal is skipped then.
  if (widget_) widget_->removeEventFilter(this);
}

bool PaintSpy::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    ++paints;
    if (onPaint_) onPaint_();
  }
  return false;
}

}  // namespace qz::qt::test
