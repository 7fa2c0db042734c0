#pragma once
// The program's icon, for the window's title bar, the tray and the about box.

#include <QIcon>

namespace qz::qt {

// The icon the program carries as the resource kProgramIconResource; a null
// icon as long as no resource file of the build provides it.
inline constexpr const char* kProgramIconResource = ":/qzdl/program.ico";
QIcon ProgramIcon();

}  // namespace qz::qt
