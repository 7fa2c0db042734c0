#pragma once
// The browser box of the command line: a hidden web engine view in an
// offscreen application, so the text export runs without a display.

#include <memory>

#include "platform/browser_control.h"

namespace qz::qt {

// Creates the application object when there is none yet (offscreen unless
// QT_QPA_PLATFORM says otherwise) and a hidden browser box. The returned
// control owns both; keep it until the last export of the run.
std::unique_ptr<BrowserControl> OpenOffscreenBrowser();

}  // namespace qz::qt
