/*
 * A factory that opens a hidden Qt offscreen browser each time it is called.
 */
#include "cli/offscreen_browser.h"
#include "qt/browser_offscreen.h"

namespace qz::cli {

BrowserFactory OffscreenBrowserFactory() {
  return [] { return qt::OpenOffscreenBrowser(); };
}

}  // namespace qz::cli
