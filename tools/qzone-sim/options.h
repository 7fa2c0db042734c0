#pragma once

#include <string>
#include <vector>

namespace qzsim {

struct Options {
  std::vector<std::string> accounts;
  std::string host = "127.0.0.1";
  int port = 0;
  std::string port_file;
  int latency_ms = 0;
  std::string version = "3.2";  // UTF-8 as typed; sent as GBK
  std::vector<std::string> faults;
  int threads = 32;
  bool help = false;
  bool stop_with_parent = false;
};

// Throws std::invalid_argument naming the option at fault.
Options parse_options(int argc, const char *const *argv);

std::string usage();

}  // namespace qzsim
