/*
 * Polls every 5 ms against a steady clock, so a change of the wall clock cannot shorten or stretch
 * the wait.
 */
#include "support/wait_for.h"

#include <thread>

namespace qz::test {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // The condition is tested before the deadline, so one already true succeeds even with a zero
    // limit.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace qz::test
