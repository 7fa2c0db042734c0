#pragma once
// The program's icon, for the window's title bar, the tray and the about box.

#include <QIcon>

namespace qz::qt {

// The icon with its four images (48, 32, 24 and 16 pixels).
QIcon ProgramIcon();

}  // namespace qz::qt
