#include "sim_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qzsim::testing {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopLimit = std::chrono::seconds(30);

std::string make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qzone-sim-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

pid_t spawn(const std::vector<std::string> &args, const std::string &out_path, const std::string &err_path) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    FILE *out = std::freopen(out_path.c_str(), "w", stdout);
    FILE *err = std::freopen(err_path.c_str(), "w", stderr);
    if (!out || !err) _exit(127);
    std::vector<char *> argv;
    std::string binary = QZONE_SIM_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string &a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the process to end, up to `limit`; returns its raw wait status or nothing.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

int exit_code(std::optional<int> status) {
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

} // namespace

std::string fixtures_dir() { return QZDL_FIXTURES_DIR; }

SimProcess::SimProcess(std::vector<std::string> extra_args) : dir_(make_temp_dir()) {
  const std::string port_file = dir_ + "/port";
  std::vector<std::string> args = {"--accounts", fixtures_dir() + "/accounts", "--port", "0", "--port-file", port_file};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  pid_ = spawn(args, dir_ + "/stdout", dir_ + "/stderr");

  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (port_ == 0) {
    if (std::filesystem::exists(port_file)) {
      port_ = std::atoi(read_file(port_file).c_str());
      break;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("qzone-sim ended at start: " + read_file(dir_ + "/stderr"));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      stop();
      throw std::runtime_error("qzone-sim wrote no port file");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

SimProcess::~SimProcess() {
  stop();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string SimProcess::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string SimProcess::output() const { return read_file(dir_ + "/stdout"); }

int SimProcess::stop() {
  if (pid_ < 0) return -1;
  kill(pid_, SIGTERM);
  std::optional<int> status = wait_for_exit(pid_, kStopLimit);
  if (!status) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
  return exit_code(status);
}

SimExit run_sim_to_exit(const std::vector<std::string> &args) {
  const std::string dir = make_temp_dir();
  const pid_t pid = spawn(args, dir + "/stdout", dir + "/stderr");
  std::optional<int> status = wait_for_exit(pid, kStopLimit);
  if (!status) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  SimExit result{exit_code(status), read_file(dir + "/stderr")};
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return result;
}

} // namespace qzsim::testing
