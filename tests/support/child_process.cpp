#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "support/wait_for.h"

namespace qz::test {

namespace {

// The child's side of every start: only async-signal-safe calls.
void PrepareChild(pid_t parent, const ChildOptions& options) {
  // The child dies with the test, also when the test is killed.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the test ended before the line above
  if (options.ownGroup) setpgid(0, 0);
  if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(126);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(options.stdoutFd >= 0 ? options.stdoutFd : devnull, STDOUT_FILENO);
  dup2(options.stderrFd >= 0 ? options.stderrFd : devnull, STDERR_FILENO);
  close_range(3, ~0U, 0);
}

int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// Forks and returns the child's pid. The child is prepared as `options` say
// and runs `child`: an exec, or work that ends with _exit.
template <typename Child>
pid_t Fork(const ChildOptions& options, const Child& child) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) {
    // From this side too, so the group exists before the parent's first kill.
    if (pid > 0 && options.ownGroup) setpgid(pid, pid);
    return pid;
  }
  PrepareChild(parent, options);
  child();
  _exit(127);
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& args, const ChildOptions& options) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  return Fork(options, [&argv] { execv(argv[0], argv.data()); });
}

pid_t StartWork(const std::function<int()>& work, const ChildOptions& options) {
  return Fork(options, [&work] { _exit(work()); });
}

pid_t StartChild(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
  ChildOptions options;
  options.stdoutFd = stdoutFd;
  options.stderrFd = stderrFd;
  return StartProgram(args, options);
}

int WaitChild(pid_t pid) {
  int raw = 0;
  if (pid <= 0 || waitpid(pid, &raw, 0) != pid) return -1;
  return ExitStatus(raw);
}

bool WaitChildFor(pid_t pid, int seconds, int& status) {
  status = -1;
  if (pid <= 0) return false;
  int raw = 0;
  const bool ended = WaitFor([&] { return waitpid(pid, &raw, WNOHANG) == pid; }, std::chrono::seconds(seconds));
  status = ended ? ExitStatus(raw) : -1;
  return ended;
}

int StopChild(pid_t pid, int seconds) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = -1;
  if (WaitChildFor(pid, seconds, status)) return status;
  kill(pid, SIGKILL);
  WaitChild(pid);
  return -1;
}

}  // namespace qz::test
