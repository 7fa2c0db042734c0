#pragma once
// Programs the tests start (the simulated service, qzdl-cli): a child that
// goes with the test and keeps none of its descriptors but the three standard
// ones. A test that crashes or is killed at its time-out must not leave a
// server behind that holds the test's output pipe open: ctest would wait for
// that pipe forever.

#include <sys/types.h>

#include <string>
#include <vector>

namespace qz::test {

// Forks and runs `args` (args[0] is the program's path). In the child, stdout
// becomes `stdoutFd` and stderr `stderrFd` (-1: /dev/null); only those and
// stdin stay open. Returns the child's pid, or -1 when no child could be made.
// Everything the child needs is prepared before the fork: a child of a
// process with threads may not allocate.
pid_t StartChild(const std::vector<std::string>& args, int stdoutFd, int stderrFd);

}  // namespace qz::test
