// Windows: the tests run under Wine and start the build machine's own
// simulator (a Linux program) on loopback. Wine gives no usable handle for
// such a child, so the server is told to stop over its control address, and
// it is started with --stop-with-parent, so it goes with a test that crashes.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "support/sim_server.h"
#include "support/win_process.h"
#include "web/http_client.h"

namespace qz::test {

std::string FixturesDir() { return QZDL_FIXTURES_DIR; }

namespace {

// The simulator's side of the fixtures, and a folder both sides see: the
// build machine's /tmp is Z:\tmp under Wine.
constexpr const char* kHostTmp = "/tmp";
constexpr const char* kHostTmpFromWindows = "Z:\\tmp";

}  // namespace

SimServer::SimServer(std::vector<std::string> extraArgs) {
  static std::atomic<int> counter{0};
  const std::string name = "qzdl-sim-port-" + std::to_string(GetCurrentProcessId()) + "-" +
                            std::to_string(counter++);
  portFile_ = std::string(kHostTmpFromWindows) + "\\" + name;
  DeleteFileA(portFile_.c_str());

  std::vector<std::string> args = {QZDL_SIM_BINARY, "--accounts", std::string(QZDL_HOST_FIXTURES_DIR) + "/accounts",
                                   "--port", "0", "--port-file", std::string(kHostTmp) + "/" + name,
                                   "--stop-with-parent"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  PROCESS_INFORMATION info{};
  if (!StartWindowsChild(args, nullptr, GetStdHandle(STD_ERROR_HANDLE), info)) return;
  if (info.hThread) CloseHandle(info.hThread);
  if (info.hProcess) CloseHandle(info.hProcess);
  pid_ = static_cast<pid_t>(info.dwProcessId);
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
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

SimServer::~SimServer() {
  if (port_ > 0) {
    Control("/__sim/stop");
    // Bounded: the port stops answering once the server is gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      HttpOptions quick;
      quick.connectTimeoutMs = 500;
      HttpClient http(quick);
      if (!http.Get(url_ + "/__sim/requests").requested) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  DeleteFileA(portFile_.c_str());
}

}  // namespace qz::test
