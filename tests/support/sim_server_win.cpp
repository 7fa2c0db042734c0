// Windows: the tests run under Wine and start the build machine's own
// simulator (a Linux program) on loopback. Wine gives no usable handle for
// such a child, so the server is told to stop over its control address, and
// it is started with --stop-with-parent, so it goes with a test that crashes.

#include <windows.h>

#include <cctype>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/host_path.h"
#include "support/sim_server.h"
#include "support/wait_for.h"
#include "support/win_process.h"
#include "web/http_client.h"

namespace qz::test {

std::string FixturesDir() { return QZDL_FIXTURES_DIR; }

namespace {

// The build machine's path of a folder of this side, which the host's
// simulator can write to: Wine names it, for every path it maps.
std::string HostPathOf(const std::string& windowsPath) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return {};
  const std::wstring wide = std::filesystem::path(host::PathFromUtf8(windowsPath)).make_preferred().wstring();
  char* name = unixName(wide.c_str());
  if (!name) return {};
  std::string out = name;
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

}  // namespace

SimServer::SimServer(std::vector<std::string> extraArgs) {
  const std::string portFile = dir_.path() + "/port";
  const std::string hostDir = HostPathOf(dir_.path());
  if (hostDir.empty()) return;
  std::vector<std::string> args = {QZDL_SIM_BINARY,
                                   "--accounts",
                                   std::string(QZDL_HOST_FIXTURES_DIR) + "/accounts",
                                   "--port",
                                   "0",
                                   "--port-file",
                                   hostDir + "/port",
                                   "--stop-with-parent"};
  // A test's own files (accounts it wrote) are named by their Windows path;
  // the host's simulator reads them by the build machine's.
  for (std::string& arg : extraArgs) {
    const bool windowsPath = arg.size() > 2 && std::isalpha(static_cast<unsigned char>(arg[0])) && arg[1] == ':' &&
                             (arg[2] == '/' || arg[2] == '\\');
    if (windowsPath) arg = HostPathOf(arg);
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  PROCESS_INFORMATION info{};
  if (!StartWindowsChild(args, nullptr, GetStdHandle(STD_ERROR_HANDLE), info)) return;
  if (info.hThread) CloseHandle(info.hThread);
  if (info.hProcess) CloseHandle(info.hProcess);
  pid_ = static_cast<pid_t>(info.dwProcessId);
  // The service writes the whole number at once, after it listens.
  WaitFor([&] {
    std::ifstream in(host::PathFromUtf8(portFile));
    if (int port = 0; in >> port && port > 0) {
      port_ = port;
      url_ = "http://127.0.0.1:" + std::to_string(port);
      return true;
    }
    return false;
  });  // the shared patience: under Wine on a loaded machine the start is slow
}

SimServer::~SimServer() {
  if (port_ <= 0) return;
  Control("/__sim/stop");
  // Bounded: the port stops answering once the server is gone.
  WaitFor(
      [&] {
        HttpOptions quick;
        quick.connectTimeoutMs = 500;
        HttpClient http(quick);
        return !http.Get(url_ + "/__sim/requests").requested;
      },
      std::chrono::seconds(10));
}

}  // namespace qz::test
