#pragma once
// The browser box and the window tree as an action on the worker thread uses
// them: every call is handed to the user-interface thread, where the web
// engine lives, and the worker waits for its answer.

#include <memory>

#include "platform/browser_control.h"

namespace qz::qt {

// Forwards to `inner`, which must outlive it and is used on the
// user-interface thread only.
class GuiBrowserControl : public BrowserControl {
 public:
  explicit GuiBrowserControl(BrowserControl& inner) : inner_(inner) {}
  WindowHandle Window() override;
  void Navigate(const std::string& gbkAddressOrPath) override;
  bool WaitUntilLoaded(int timeoutMs) override;

 private:
  BrowserControl& inner_;
  // The longest piece of a wait for a load spent in one call on the
  // user-interface thread.
  static constexpr int kWaitPieceMs = 100;
};

// Installs, once, a system window tree that hands every call to the Qt
// window tree on the user-interface thread, and wraps the objects it hands
// out likewise. Call on the user-interface thread.
void InstallGuiWindowTree();

}  // namespace qz::qt
