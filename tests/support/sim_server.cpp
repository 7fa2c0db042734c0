#include "support/sim_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/child_process.h"

namespace qz::test {

std::string FixturesDir() { return QZDL_FIXTURES_DIR; }

SimServer::SimServer(std::vector<std::string> extraArgs) {
  char pattern[] = "/tmp/qzdl-sim-port-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd >= 0) close(fd);
  portFile_ = pattern;
  std::filesystem::remove(portFile_);

  std::vector<std::string> args = {QZDL_SIM_BINARY, "--accounts", FixturesDir() + "/accounts",
                                   "--port", "0", "--port-file", portFile_};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // The simulator's own stdout line is not needed here; its errors go to the test's log.
  pid_ = StartChild(args, -1, STDERR_FILENO);
  // Wait on the port file, bounded, rather than sleeping a fixed time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(portFile_);
    int port = 0;
    if (in >> port && port > 0) {
      port_ = port;
      url_ = "http://127.0.0.1:" + std::to_string(port);
      break;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

SimServer::~SimServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::filesystem::remove(portFile_);
}

}  // namespace qz::test
