#pragma once
// Starts the simulated service on a free loopback port for one test and stops
// it when the test ends.

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qz::test {

class SimServer {
 public:
  // `extraArgs` go to the simulator as they stand (latency, faults, version).
  explicit SimServer(std::vector<std::string> extraArgs = {});
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  bool running() const { return port_ > 0; }
  const std::string& url() const { return url_; }  // http://127.0.0.1:PORT

  // Control endpoints of the simulator.
  std::vector<std::string> RequestLog() const;  // path+query of every request, in order
  void ResetLog() const;
  void AddFault(const std::string& rule) const;
  void ClearFaults() const;
  void SetVersion(const std::string& utf8Body) const;

 private:
  std::string Control(const std::string& pathAndQuery) const;
  TempDir dir_{"qzdl-sim"};  // holds the port file
  pid_t pid_ = -1;
  int port_ = 0;
  std::string url_;
};

// The fixture accounts folder.
std::string FixturesDir();

}  // namespace qz::test
