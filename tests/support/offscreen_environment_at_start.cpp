// Compiled into a test program whose cases start qzdl-cli, which may open an
// offscreen browser box: the environment is in place before any case runs.

#include "support/offscreen_environment.h"

namespace {

const bool kOffscreen = (qz::test::UseOffscreenEnvironment(), true);

}  // namespace
