/*
 * On hosts other than Windows, sets the offscreen variables, leaving any value already present
 * unchanged.
 */
#include "support/offscreen_environment.h"

#include <cstdlib>

namespace qz::test {

void UseOffscreenEnvironment() {
#ifndef _WIN32
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
#endif
}

}  // namespace qz::test
