#pragma once
// The update check: the publisher's version page is read at start-up and from
// the tray menu, and a higher number than our own opens UpdateWindow.

#include <string>
#include <string_view>

#include "shell/app_context.h"

namespace qz {

// Our own version. The visible texts "V 3.2" and "v3.2" are separate literals.
constexpr double kOwnVersion = 3.2;
// A published number must exceed ours by more than this to count as newer.
constexpr double kVersionTolerance = 1e-7;

// What the checks need of the window side.
class UpdatePrompt {
 public:
  virtual ~UpdatePrompt() = default;
  // Opens UpdateWindow modally, owned by MainWindow; returns when it is closed.
  virtual void OpenUpdateWindow() = 0;
  // Disables MainWindow for the rest of the run.
  virtual void DisableMainWindow() = 0;
};

// UpdateWindow's label text (GBK).
const std::string& UpdatePromptText();

// Full-width forms of printable ASCII characters (and the full-width blank)
// replaced by their ASCII forms, at character boundaries; all else stays.
std::string FullWidthToAscii(std::string_view gbk);
// Reads a version number as the C library's atof reads a decimal number
// (leading white space, sign, digits, point, exponent; no number gives 0),
// after FullWidthToAscii, and rounds it to single precision.
float ReadVersionNumber(std::string_view gbkText);

// The number at the start of the version page; 0 when it cannot be fetched.
float FetchLatestVersion(AppContext& app);
bool IsNewerVersion(float latest);

// At start-up: a newer version opens the prompt, then MainWindow is disabled.
// Otherwise nothing is shown.
void StartupUpdateCheck(AppContext& app, UpdatePrompt& prompt);
// From the tray menu: a newer version opens the prompt; otherwise a notice
// says there is nothing to update.
void MenuUpdateCheck(AppContext& app, UpdatePrompt& prompt);

// UpdateWindow's "确定": asks the shell to open the publisher home page. The
// window closes itself afterwards.
void OpenPublisherHome(AppContext& app);

}  // namespace qz
