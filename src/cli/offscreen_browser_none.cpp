/*
 * Returns an empty factory, so export-text reports that there is no browser box.
 */
#include "cli/offscreen_browser.h"

namespace qz::cli {

BrowserFactory OffscreenBrowserFactory() { return {}; }

}  // namespace qz::cli
