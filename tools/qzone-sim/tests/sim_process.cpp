/*
 * Starts qzone-sim as a child process for tests and collects what it leaves behind, all inside a
 * temporary folder of its own. SimProcess makes the folder first, sends the child's standard
 * output and error to files there, and gets the port the launch reads from a port file. The object
 * lives until stop() or the destructor ends the child. run_sim_to_exit instead runs the binary to
 * its end, with a time limit, and returns its status and standard error.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include "support/child_process.h"
#include "support/read_file_bytes.h"
#include "support/sim_launch.h"

namespace qzsim::testing {
namespace {

namespace qt = qz::test;

// Seconds given to a child to exit, both when stopping SimProcess and when waiting in
// run_sim_to_exit.
constexpr int kStopSeconds = 30;

std::unique_ptr<qt::TempDir> make_temp_dir() {
  auto dir = std::make_unique<qt::TempDir>("qzone-sim-test");
  // An empty path means the folder could not be made, so the caller gets an exception instead of a
  // folder it cannot use.
  if (dir->path().empty()) throw std::runtime_error("cannot create a temporary folder");
  return dir;
}

// A file the child writes one of its outputs to; closed on the parent's side
// once the child has it.
struct OutputFile {
  explicit OutputFile(const std::string &path)
      : fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {
    if (fd < 0) throw std::runtime_error("cannot create " + path);
  }
  ~OutputFile() { close(fd); }
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;
  int fd;
};

}  // namespace

std::string fixtures_dir() { return QZDL_FIXTURES_DIR; }

SimProcess::SimProcess(std::vector<std::string> extra_args) : dir_(make_temp_dir()) {
  std::vector<std::string> args = {"--accounts", fixtures_dir() + "/accounts"};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  // Both files close on the parent's side when the constructor ends, so only the child keeps them
  // open.
  const OutputFile out(work_dir() + "/stdout"), err(work_dir() + "/stderr");
  const qt::SimLaunch launch = qt::LaunchSim(QZONE_SIM_BINARY, args, work_dir() + "/port", out.fd, err.fd);
  pid_ = launch.pid;
  port_ = launch.port;
  // A negative pid means the child ended during start-up, and its own error message is then in the
  // stderr file.
  if (pid_ < 0) throw std::runtime_error("qzone-sim ended at start: " + qt::ReadFileBytes(work_dir() + "/stderr"));
  if (port_ == 0) {
    // A throwing constructor never runs the destructor, so the running child has to be stopped
    // here by hand.
    stop();
    throw std::runtime_error("qzone-sim wrote no port file");
  }
}

SimProcess::~SimProcess() { stop(); }

std::string SimProcess::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string SimProcess::output() const { return qt::ReadFileBytes(work_dir() + "/stdout"); }

int SimProcess::stop() {
  const int status = qt::StopChild(pid_, kStopSeconds);
  // Marks the process as gone, so that a later call from the destructor does not aim at the old
  // pid.
  pid_ = -1;
  return status;
}

SimExit run_sim_to_exit(const std::vector<std::string> &args) {
  const auto dir = make_temp_dir();
  std::vector<std::string> argv = {QZONE_SIM_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = -1;
  {
    const OutputFile err(dir->path() + "/stderr");
    pid = qt::StartChild(argv, -1, err.fd);
  }
  int status = -1;
  // A child still running after kStopSeconds is stopped with no grace period, and its status
  // replaces the -1.
  if (!qt::WaitChildFor(pid, kStopSeconds, status)) status = qt::StopChild(pid, 0);
  return {status, qt::ReadFileBytes(dir->path() + "/stderr")};
}

}  // namespace qzsim::testing
