#include "support/sim_server.h"

#include <unistd.h>

#include "support/child_process.h"
#include "support/sim_launch.h"

namespace qz::test {

std::string FixturesDir() { return QZDL_FIXTURES_DIR; }

SimServer::SimServer(std::vector<std::string> extraArgs) {
  std::vector<std::string> args = {"--accounts", FixturesDir() + "/accounts"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // The simulator's own stdout line is not needed here; its errors go to the test's log.
  const SimLaunch launch = LaunchSim(QZDL_SIM_BINARY, args, dir_.path() + "/port", -1, STDERR_FILENO);
  pid_ = launch.pid;
  port_ = launch.port;
  if (port_ > 0) url_ = "http://127.0.0.1:" + std::to_string(port_);
}

SimServer::~SimServer() { StopChild(pid_, 30); }

}  // namespace qz::test
