#pragma once
// The browser box qzdl-cli hands its actions: with the window built, a hidden
// web engine view in an offscreen application; without it, none.

#include "cli/cli_action.h"

namespace qz::cli {

// Empty when this build has no browser box.
BrowserFactory OffscreenBrowserFactory();

}  // namespace qz::cli
