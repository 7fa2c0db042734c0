#include "qt/icons/icon_drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qz::qt {

// Drawn on a 48-unit grid and scaled: a blue rounded tile, a white ring with a
// tail (a "Q" for the zone), and a green arrow pointing down into a tray line
// for the download. At 16 and 24 pixels the tray line is left out, since it
// would only blur the arrow.
QPixmap DrawProgramIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 48.0, size / 48.0);

  QLinearGradient tile(0, 0, 0, 48);
  tile.setColorAt(0, QColor(0x4f, 0xa3, 0xf7));
  tile.setColorAt(1, QColor(0x15, 0x5f, 0xc0));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

  QPen ring(Qt::white, size >= 32 ? 5.5 : 7);
  ring.setCapStyle(Qt::RoundCap);
  p.setPen(ring);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(7, 6, 26, 26));
  p.drawLine(QPointF(26, 25), QPointF(32, 31));

  QPainterPath arrow;
  arrow.moveTo(31, 22);
  arrow.lineTo(41, 22);
  arrow.lineTo(41, 32);
  arrow.lineTo(46, 32);
  arrow.lineTo(36, 44);
  arrow.lineTo(26, 32);
  arrow.lineTo(31, 32);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(0x0b, 0x4a, 0x1a), 1.5));
  p.setBrush(QColor(0x3c, 0xc8, 0x5a));
  p.drawPath(arrow);

  if (size >= 32) {
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 42), QPointF(24, 42));
  }
  return pixmap;
}

}  // namespace qz::qt
