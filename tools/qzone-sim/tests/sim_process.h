#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/temp_dir.h"

namespace qzsim::testing {

// A qzone-sim process on a free loopback port, serving every fixture account plus
// whatever `extra_args` add. Started in the constructor (which waits until the port
// file appears), stopped with SIGTERM in the destructor. It is started the way every
// test starts a program: it dies with the test and holds none of its descriptors.
class SimProcess {
 public:
  explicit SimProcess(std::vector<std::string> extra_args = {});
  ~SimProcess();
  SimProcess(const SimProcess &) = delete;
  SimProcess &operator=(const SimProcess &) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  std::string base_url() const;
  // What the process printed on standard output so far.
  std::string output() const;
  // A folder of its own that the process's files go into, deleted with it.
  const std::string &work_dir() const { return dir_->path(); }
  // Sends SIGTERM and waits for the exit; returns the exit status, or -1 when the
  // process did not exit normally.
  int stop();

 private:
  std::unique_ptr<qz::test::TempDir> dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs qzone-sim to its end with `args`; returns its exit status and standard error.
struct SimExit {
  int status = -1;
  std::string error_output;
};
SimExit run_sim_to_exit(const std::vector<std::string> &args);

std::string fixtures_dir();

}  // namespace qzsim::testing
