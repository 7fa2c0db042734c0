#pragma once
// Starting the simulated service on a free loopback port: the one start-up
// of the downloader's tests (SimServer) and of the simulator's own tests.

#include <sys/types.h>

#include <string>
#include <vector>

namespace qz::test {

struct SimLaunch {
  pid_t pid = -1;  // -1 when the service ended at start (or never started)
  int port = 0;    // 0 when it wrote no port in time
};

// Starts the service `binary` with "--port 0 --port-file PORTFILE" and
// `args`, its outputs on `stdoutFd` and `stderrFd` (-1: /dev/null), and
// waits, bounded, until it has written the port it listens on. A service that
// wrote no port in time is still running: its pid is returned to be stopped.
SimLaunch LaunchSim(const std::string& binary, std::vector<std::string> args, const std::string& portFile, int stdoutFd,
                    int stderrFd);

}  // namespace qz::test
