#pragma once
// The program icon is drawn here rather than loaded, in the four sizes the
// notification area, the title bar and the about window use.

#include <QPixmap>

namespace qz::qt {

inline constexpr int kProgramIconSizes[] = {48, 32, 24, 16};

// One image of the icon, `size` pixels square, 32-bit colour with alpha.
QPixmap DrawProgramIcon(int size);

}  // namespace qz::qt
