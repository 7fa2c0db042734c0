#include "qt/hyperlink.h"

#include <QMouseEvent>

namespace qz::qt {

Hyperlink::Hyperlink(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  // Only the attributes set here are fixed; size and family follow the window.
  QFont underlined;
  underlined.setUnderline(true);
  setFont(underlined);
  QPalette linkColour;
  linkColour.setColor(QPalette::WindowText, palette().color(QPalette::Link));
  setPalette(linkColour);
}

void Hyperlink::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit leftButtonPressed();
}

}  // namespace qz::qt
