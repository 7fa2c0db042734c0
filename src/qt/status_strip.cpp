#include "qt/status_strip.h"

#include <QPainter>

namespace qz::qt {

StatusStrip::StatusStrip(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusStrip::ShowProgress(const QString& text) {
  showMessage(text, kProgressLingerMs);
  repaint();
}

void StatusStrip::paintEvent(QPaintEvent* event) {
  if (!currentMessage().isEmpty()) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
  }
  QStatusBar::paintEvent(event);
}

}  // namespace qz::qt
