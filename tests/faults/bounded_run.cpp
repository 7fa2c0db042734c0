#include "bounded_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace qz::test {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void RunChild(const std::function<int(int)>& work, const std::string& workDir, int outFd) {
  // A group of its own, so the bound can end whatever the child started.
  setpgid(0, 0);
  const int devnull = open("/dev/null", O_WRONLY);
  if (devnull >= 0) dup2(devnull, STDERR_FILENO);
  if (chdir(workDir.c_str()) != 0) _exit(126);
  // _exit: the child leaves without running the test program's own exit
  // handlers (and the leak check of a sanitizer build, which the parent does).
  _exit(work(outFd));
}

void ReadAvailable(int fd, std::string& out, bool& open) {
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) out.append(buf, static_cast<size_t>(n));
  else if (n == 0) open = false;
}

}  // namespace

BoundedRun RunBounded(const std::function<int(int outFd)>& work, const std::string& workDir, int boundSeconds) {
  BoundedRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    RunChild(work, workDir, fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return run;
  }
  setpgid(pid, pid);  // from this side too, so the group exists before any kill

  const auto deadline = Clock::now() + std::chrono::seconds(boundSeconds);
  bool open = true;
  int raw = 0;
  while (!run.ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{open ? fds[0] : -1, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 100))) > 0 && (p.revents & (POLLIN | POLLHUP)))
      ReadAvailable(fds[0], run.out, open);
    if (waitpid(pid, &raw, WNOHANG) == pid) run.ended = true;
  }
  if (run.ended) {
    // What is still in the pipe; a grandchild holding it open cannot block this.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (open) {
      const size_t before = run.out.size();
      ReadAvailable(fds[0], run.out, open);
      if (run.out.size() == before) break;
    }
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Nothing the child started may outlive the run.
  kill(-pid, SIGKILL);
  if (!run.ended) waitpid(pid, &raw, 0);
  close(fds[0]);
  return run;
}

BoundedRun RunProgramBounded(const std::vector<std::string>& argv, const std::string& workDir, int boundSeconds) {
  return RunBounded(
      [&argv](int outFd) {
        dup2(outFd, STDOUT_FILENO);
        std::vector<std::string> copy = argv;
        std::vector<char*> args;
        for (auto& a : copy) args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        return 127;
      },
      workDir, boundSeconds);
}

}  // namespace qz::test
