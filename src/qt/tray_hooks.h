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

// Whether the start-up update check (run in the background from the
// creation handler) is still waiting for the publisher or its prompt.
bool StartupCheckRunning(const MainWindow& window);

}  // namespace qz::qt
