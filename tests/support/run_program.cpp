#include <unistd.h>

#include <cstdio>

#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/read_file_bytes.h"
#include "support/temp_dir.h"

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

ProgramRun RunProgramWithOutputs(const std::vector<std::string>& args) {
  // Files, not pipes: a child that fills one output while the test reads the
  // other cannot stall.
  ProgramRun run;
  TempDir dir;
  const std::string outPath = dir.path() + "/out", errPath = dir.path() + "/err";
  std::FILE* out = std::fopen(outPath.c_str(), "wb");
  std::FILE* err = std::fopen(errPath.c_str(), "wb");
  pid_t pid = -1;
  if (out && err) pid = StartChild(args, fileno(out), fileno(err));
  if (out) std::fclose(out);
  if (err) std::fclose(err);
  if (pid < 0) return run;
  run.status = WaitChild(pid);
  run.out = ReadFileBytes(outPath);
  run.err = ReadFileBytes(errPath);
  return run;
}

}  // namespace qz::test
