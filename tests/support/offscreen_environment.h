#pragma once
// The environment a test program needs to open a window or a browser box
// without a display: the offscreen platform, and the web engine without its
// sandbox (tests may run as root) and without a GPU. The test programs set
// it themselves because ctest gives the cases gtest_discover_tests finds
// only the first variable of an ENVIRONMENT list; a value already set wins.

namespace qz::test {

void UseOffscreenEnvironment();

}  // namespace qz::test
