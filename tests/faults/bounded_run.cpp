#include "bounded_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "support/child_process.h"

namespace qz::test {

namespace {

using Clock = std::chrono::steady_clock;

void ReadAvailable(int fd, std::string& out, bool& open) {
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) out.append(buf, static_cast<size_t>(n));
  else if (n == 0) open = false;
}

// Starts the child with `start`, its output being a pipe, and reads that
// pipe until the child ends or the bound passes.
BoundedRun RunChildBounded(const std::function<pid_t(const ChildOptions&)>& start, const std::string& workDir,
                           int boundSeconds) {
  BoundedRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  ChildOptions options;
  options.stdoutFd = fds[1];  // standard error is discarded
  options.workDir = workDir;
  options.ownGroup = true;  // so the bound can end whatever the child started
  const pid_t pid = start(options);
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return run;
  }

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

}  // namespace

BoundedRun RunBounded(const std::function<int(int outFd)>& work, const std::string& workDir, int boundSeconds) {
  const auto start = [&work](const ChildOptions& options) {
    return StartWork([&work] { return work(STDOUT_FILENO); }, options);
  };
  return RunChildBounded(start, workDir, boundSeconds);
}

BoundedRun RunProgramBounded(const std::vector<std::string>& argv, const std::string& workDir, int boundSeconds) {
  return RunChildBounded([&argv](const ChildOptions& options) { return StartProgram(argv, options); }, workDir,
                         boundSeconds);
}

}  // namespace qz::test
