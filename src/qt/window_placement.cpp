#include "qt/window_placement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace qz::qt {

QPoint CentredPlace(QSize outer, const QRect& screen, const QRect& available) {
  int left = screen.x() + (screen.width() - outer.width()) / 2;
  int top = screen.y() + (screen.height() - outer.height()) / 2;
  // Past the right or bottom edge first, then past the left or top: the top
  // left corner wins when the window cannot fit.
  left = std::max(std::min(left, available.x() + available.width() - outer.width()), available.x());
  top = std::max(std::min(top, available.y() + available.height() - outer.height()), available.y());
  return {left, top};
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  // move() places the frame's top-left corner for a top-level window.
  window.move(CentredPlace(window.frameGeometry().size(), screen->geometry(), screen->availableGeometry()));
}

bool FitOuterSize(QWidget& window, QSize outer) {
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const QSize client = outer - frame;
  if (client == window.size() || !client.isValid()) return false;
  window.setFixedSize(client);
  return true;
}

}  // namespace qz::qt
