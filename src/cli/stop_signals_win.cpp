// Windows has no sigaction: the C runtime calls the handler for Ctrl+C
// (SIGINT) and for SIGTERM raised in the process.

#include <csignal>

#include "cli/stop_signals.h"

namespace qz::cli {

void CatchStopSignals(void (*handler)(int)) {
  std::signal(SIGINT, handler);
  std::signal(SIGTERM, handler);
}

}  // namespace qz::cli
