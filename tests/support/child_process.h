#pragma once
// Programs and work the tests start in a child process (the simulated
// service, qzdl-cli, a chain of actions under a bound): a child that goes
// with the test and keeps none of its descriptors but the three standard
// ones. A test that crashes or is killed at its time-out must not leave a
// server behind that holds the test's output pipe open: ctest would wait for
// that pipe forever.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qz::test {

struct ChildOptions {
  int stdoutFd = -1;      // the child's standard output (-1: /dev/null)
  int stderrFd = -1;      // its standard error (-1: /dev/null)
  std::string workDir;    // its working folder (empty: the test's)
  bool ownGroup = false;  // a process group of its own, so kill(-pid) ends all it started
};

// Forks and runs the program `args` (args[0] is its path). Everything the
// child needs is prepared before the fork: a child of a process with threads
// may not allocate. Returns the child's pid, or -1 when no child could be made.
pid_t StartProgram(const std::vector<std::string>& args, const ChildOptions& options);

// Forks and runs `work` in the child, which ends with its result as exit
// status (by _exit: no exit handlers of the test program, no leak check of a
// sanitizer build, which the parent does). For work that needs the test's own
// code; a program is started with StartProgram.
pid_t StartWork(const std::function<int()>& work, const ChildOptions& options);

// StartProgram with only the two outputs chosen.
pid_t StartChild(const std::vector<std::string>& args, int stdoutFd, int stderrFd);

// Waits for the child to end: its exit status, or -1 when it did not exit
// normally (a signal) or could not be waited for.
int WaitChild(pid_t pid);

// Waits up to `seconds` for the child to end; true (and its exit status in
// `status`, -1 after a signal) when it did.
bool WaitChildFor(pid_t pid, int seconds, int& status);

// Asks the child to end (SIGTERM) and waits up to `seconds`, then kills it;
// returns its exit status, or -1 when it had to be killed or ended by a signal.
int StopChild(pid_t pid, int seconds);

}  // namespace qz::test
