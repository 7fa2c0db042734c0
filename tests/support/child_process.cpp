#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace qz::test {

pid_t StartChild(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();

  const pid_t pid = fork();
  if (pid != 0) return pid;
  // From here on only async-signal-safe calls.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the test ended before the line above
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(stdoutFd >= 0 ? stdoutFd : devnull, STDOUT_FILENO);
  dup2(stderrFd >= 0 ? stderrFd : devnull, STDERR_FILENO);
  close_range(3, ~0U, 0);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace qz::test
