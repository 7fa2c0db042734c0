#include "qt/window_placement.h"

#include <QScreen>
#include <QWidget>

namespace qz::qt {

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = window.frameGeometry().size();
  window.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

bool FitOuterSize(QWidget& window, QSize outer) {
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const QSize client = outer - frame;
  if (client == window.size() || !client.isValid()) return false;
  window.setFixedSize(client);
  return true;
}

}  // namespace qz::qt
