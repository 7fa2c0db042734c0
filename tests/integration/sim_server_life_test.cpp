// A test that dies without its destructors (a crash, a kill at its time-out)
// must not leave its simulated service behind: the server would hold the
// test's output pipe open and ctest would wait on it for ever.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/sim_server.h"
#include "support/wait_for.h"

namespace qz::test {
namespace {

TEST(SimServerLife, TheServiceEndsWithTheProcessThatStartedIt) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    // The "test": its stderr is the pipe, and the service it starts gets it too.
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    SimServer sim;
    _exit(sim.running() ? 0 : 1);  // no destructor runs
  }
  close(out[1]);
  int status = 0;
  ASSERT_EQ(waitpid(test, &status, 0), test);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the service did not start";

  // The pipe reaches its end once nobody holds it: the service went too.
  const bool ended = WaitFor([&] {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    char buf[256];
    return read(out[0], buf, sizeof buf) == 0;
  });
  close(out[0]);
  EXPECT_TRUE(ended) << "the service outlived the process that started it";
}

}  // namespace
}  // namespace qz::test
