#pragma once
// Placing top-level windows on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qz::qt {

// Moves a top-level window, without activating it, so that its outer
// rectangle is centred on its screen: left = (screen width - window width) / 2,
// top likewise, in integer division. Where that would put part of the frame
// outside the screen's available area (a screen smaller than the window, as
// at 2x scaling on 1920 x 1080, or the task bar's strip), the window is
// moved back inside it; when it is taller or wider than the area, its top
// left corner stays inside, so the title bar can still be grabbed.
void CentreOnScreen(QWidget& window);

// Where CentreOnScreen puts the top-left corner of an outer rectangle of
// size `outer` on a screen of geometry `screen` and available area `available`.
QPoint CentredPlace(QSize outer, const QRect& screen, const QRect& available);

// Keeps a fixed-size window's outer rectangle, frame and title bar included,
// at `outer` once the window manager has told how wide its frame is (no
// frame: the client size is the outer size). True when the size changed.
bool FitOuterSize(QWidget& window, QSize outer);

}  // namespace qz::qt
