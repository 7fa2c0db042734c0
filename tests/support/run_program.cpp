#include <unistd.h>

#include "support/app_fixture.h"
#include "support/child_process.h"

namespace qz::test {

std::string RunProgram(const std::vector<std::string>& args, int& status) {
  int pipeFds[2];
  status = -1;
  if (pipe(pipeFds) != 0) return {};
  // Usage texts and progress lines would only clutter the test log.
  const pid_t pid = StartChild(args, pipeFds[1], -1);
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return {};
  }
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  status = WaitChild(pid);
  return out;
}

}  // namespace qz::test
