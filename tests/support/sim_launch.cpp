/*
 * Starts the simulator with port 0 and a port file ahead of the caller's arguments. It then polls
 * the file until the file holds a positive port or the child has exited.
 */
#include "support/sim_launch.h"

#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include "support/child_process.h"
#include "support/wait_for.h"

namespace qz::test {

SimLaunch LaunchSim(const std::string& binary, std::vector<std::string> args, const std::string& portFile, int stdoutFd,
                    int stderrFd) {
  args.insert(args.begin(), {binary, "--port", "0", "--port-file", portFile});
  SimLaunch launch;
  launch.pid = StartChild(args, stdoutFd, stderrFd);
  if (launch.pid < 0) return launch;
  // The service writes the whole number at once, after it listens.
  WaitFor(
      [&] {
        std::ifstream in(portFile);
        if (int port = 0; in >> port && port > 0) {
          launch.port = port;
          return true;
        }
        // With WNOHANG, waitpid returns 0 while the child runs and reaps it once it has ended.
        // Only then is the pid cleared to -1, and polling stops early.
        if (waitpid(launch.pid, nullptr, WNOHANG) != launch.pid) return false;
        launch.pid = -1;
        return true;
      },
      std::chrono::seconds(20));
  return launch;
}

}  // namespace qz::test
