/*
 * Paints its text itself, one slot per newline-separated line, so the lines squeeze together
 * rather than being cut when the height is short.
 */
#include "qt/line_label.h"

#include <QPainter>
#include <algorithm>

namespace qz::qt {

void LineLabel::paintEvent(QPaintEvent*) {
  const QStringList lines = text().split(QLatin1Char('\n'));
  const QFontMetrics metrics = fontMetrics();
  // For 24 pixels, two lines and a line spacing of 14, the pitch is min(14, 24 / 2) = 12.
  const int pitch = std::min<int>(metrics.lineSpacing(), height() / std::max<qsizetype>(1, lines.size()));
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Each line's ink is centred in its share of the height.
    const QRect ink = metrics.tightBoundingRect(lines[i]);
    const int baseline = static_cast<int>(i) * pitch + (pitch - ink.height()) / 2 - ink.y();
    painter.drawText(contentsRect().left(), baseline, lines[i]);
  }
}

}  // namespace qz::qt
