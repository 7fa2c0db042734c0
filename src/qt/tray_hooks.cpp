#include "qt/tray_hooks.h"

#include "qt/about_window.h"
#include "qt/main_window.h"
#include "qt/program_icon.h"
#include "qt/tray_icon.h"
#include "qt/update_window.h"

namespace qz::qt {

TrayIcon* AddTrayAndUpdateCheck(MainWindow& window, AppContext& app) {
  window.setWindowIcon(ProgramIcon());
  QWidget* owner = &window;
  auto* tray = new TrayIcon(window, {[owner, &app] {
                                       WindowUpdatePrompt prompt(*owner, app);
                                       MenuUpdateCheck(app, prompt);
                                     },
                                     [owner, &app] { OpenAboutWindow(owner, app); },
                                     {}});
  window.AddCreatedHook([tray](MainWindow&) { tray->InstallTrayIcon(); });
  window.AddCreatedHook([&app](MainWindow& created) {
    WindowUpdatePrompt prompt(created, app);
    StartupUpdateCheck(app, prompt);
  });
  return tray;
}

}  // namespace qz::qt
