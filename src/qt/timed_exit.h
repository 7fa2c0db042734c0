#pragma once
// A bounded run for checks of an installed or freshly built window program:
// with QZDL_QUIT_AFTER=SECONDS (0 to 3600) in the environment, once the event
// loop runs the program prints one line on standard output,
//   qzdl: shown "TITLE", icon "NAME"
// (NAME is the icon's name in the icon theme, empty when the icon is the
// drawn one), saves a picture of the window to the file QZDL_SCREENSHOT names
// when that is set, and quits SECONDS later. A window that is not visible by
// then ends the program at once with exit status 1.

class QWidget;

namespace qz::qt {

// Does nothing when QZDL_QUIT_AFTER is not set or not a number in bounds.
void QuitAfterEnvironmentSays(QWidget& window);

}  // namespace qz::qt
