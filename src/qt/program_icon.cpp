/*
 * Builds the program's icon from one drawn pixmap per listed size.
 */
#include "qt/program_icon.h"

#include "qt/icons/icon_drawing.h"

namespace qz::qt {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : kProgramIconSizes) icon.addPixmap(DrawProgramIcon(size));
  return icon;
}

}  // namespace qz::qt
