#pragma once
// The window program once its application object exists: reads the
// environment's settings, makes MainWindow with its tray and start-up update
// check, and runs the event loop until the program ends.

namespace qz::qt {

// Returns the program's exit status: 0 when the window was closed, 2 when a
// setting of the environment (QZDL_CONNECTIONS, QZDL_PACE,
// QZDL_TRANSFER_SECONDS) is unusable: an error box
// says which, and no window is made and nothing is requested.
int RunWindowProgram();

}  // namespace qz::qt
