/*
 * Installs one handler for SIGINT and SIGTERM through sigaction. SA_RESTART resumes interrupted
 * system calls instead of failing them with EINTR.
 */
#include "cli/stop_signals.h"

#include <csignal>

namespace qz::cli {

void CatchStopSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace qz::cli
