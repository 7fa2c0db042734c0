#pragma once
// UpdateWindow: the prompt that a newer version is out, and the window side of
// the update check.

#include "qt/small_window.h"
#include "shell/update_check.h"

namespace qz::qt {

class UpdateWindow : public SmallWindow {
  Q_OBJECT
 public:
  UpdateWindow(QWidget* owner, AppContext& app);
};

// Opens UpdateWindow modally over MainWindow and disables MainWindow for the
// start-up check.
class WindowUpdatePrompt : public UpdatePrompt {
 public:
  WindowUpdatePrompt(QWidget& mainWindow, AppContext& app) : main_(mainWindow), app_(app) {}
  void OpenUpdateWindow() override;
  void DisableMainWindow() override;

 private:
  QWidget& main_;
  AppContext& app_;
};

}  // namespace qz::qt
