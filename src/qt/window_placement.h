#pragma once
// Placing top-level windows on the screen.

#include <QSize>

class QWidget;

namespace qz::qt {

// Moves a top-level window, without activating it, so that its outer
// rectangle is centred on its screen: left = (screen width - window width) / 2,
// top likewise, in integer division.
void CentreOnScreen(QWidget& window);

// Keeps a fixed-size window's outer rectangle, frame and title bar included,
// at `outer` once the window manager has told how wide its frame is (no
// frame: the client size is the outer size). True when the size changed.
bool FitOuterSize(QWidget& window, QSize outer);

}  // namespace qz::qt
