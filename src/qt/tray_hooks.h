#pragma once
// Wires the tray icon, the update check and the program icon into MainWindow:
// its creation handler installs the tray icon, then runs the start-up update
// check; the tray menu's "检查更新" and "关于程序" open their windows.

namespace qz {
struct AppContext;
}

namespace qz::qt {

class MainWindow;
class TrayIcon;

// Call before MainWindow's creation handler runs. The tray icon belongs to
// the window; `app` must outlive it.
TrayIcon* AddTrayAndUpdateCheck(MainWindow& window, AppContext& app);

}  // namespace qz::qt
