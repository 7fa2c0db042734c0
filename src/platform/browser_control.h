#pragma once
// An embedded browser box as the actions use it: point it at an address or a
// local file, wait until that page has loaded, and hand its window to
// BrowserDocument. The Qt layer provides it over Qt WebEngine; tests can
// provide their own.

#include <string>

#include "platform/window_tree.h"

namespace qz {

class BrowserControl {
 public:
  virtual ~BrowserControl() = default;
  // The control's own window in the system's window tree.
  virtual WindowHandle Window() = 0;
  // Starts loading `gbkAddressOrPath` (an address with "://", else a local
  // path as the actions build it) and returns at once.
  virtual void Navigate(const std::string& gbkAddressOrPath) = 0;
  // Serves window messages until the page of the last Navigate has finished
  // loading (or failed to), at most `timeoutMs`; true when it has.
  virtual bool WaitUntilLoaded(int timeoutMs) = 0;
};

}  // namespace qz
