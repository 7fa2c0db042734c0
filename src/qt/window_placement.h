#pragma once
// Placing top-level windows on the screen.

class QWidget;

namespace qz::qt {

// Moves a top-level window, without activating it, so that its outer
// rectangle is centred on its screen: left = (screen width - window width) / 2,
// top likewise, in integer division.
void CentreOnScreen(QWidget& window);

}  // namespace qz::qt
