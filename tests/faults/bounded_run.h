#pragma once
// Runs work in a child process with a hard wall-clock bound. The bound is the
// hang detector of the fault suite: a child that has not ended by then is
// killed (with every process it started) and reported as hung; how long a
// run took is never asserted.

#include <functional>
#include <string>
#include <vector>

namespace qz::test {

struct BoundedRun {
  bool ended = false;  // false: killed at the bound
  int status = -1;     // exit status when it ended normally, else -1
  std::string out;     // what the child wrote to its output
};

// Runs `work` in a forked child whose working folder is `workDir` and whose
// standard error is discarded; `work` writes its output to `outFd` and
// returns the child's exit status.
BoundedRun RunBounded(const std::function<int(int outFd)>& work, const std::string& workDir, int boundSeconds);

// Runs the program `argv` that way, its standard output being the output.
BoundedRun RunProgramBounded(const std::vector<std::string>& argv, const std::string& workDir, int boundSeconds);

}  // namespace qz::test
