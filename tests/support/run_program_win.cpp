// Windows: runs a program through a pipe and waits for it.

#include "platform/host_path.h"
#include "support/app_fixture.h"
#include "support/read_file_bytes.h"
#include "support/temp_dir.h"
#include "support/win_process.h"

namespace qz::test {

// RunProgram reads the child's standard output through an anonymous pipe until the pipe closes,
// with standard error sent to the null device, then waits and takes the exit code. Its status
// stays -1 when nothing started or no code could be read. RunProgramWithOutputs gives both outputs
// to new files in a temporary folder and reads them after the child exits.
std::string RunProgram(const std::vector<std::string>& args, int& status) {
  status = -1;
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return {};
  PROCESS_INFORMATION info{};
  // Usage texts and progress lines would only clutter the test log.
  const bool started = StartWindowsChild(args, writeEnd, nullptr, info);
  // The child has its own inherited copy of the write end. Closing this one leaves that copy the
  // only writer, so the read loop ends when the child exits.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return {};
  }
  std::string out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(readEnd, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  CloseHandle(readEnd);
  // Waiting only after the pipe is drained keeps a child blocked on a full pipe from stalling the
  // wait.
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(info.hProcess, &code)) status = static_cast<int>(code);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return out;
}

ProgramRun RunProgramWithOutputs(const std::vector<std::string>& args) {
  // Files, not pipes: a child that fills one output while the test reads the
  // other cannot stall.
  ProgramRun run;
  TempDir dir;
  const std::string outPath = dir.path() + "/out", errPath = dir.path() + "/err";
  auto create = [](const std::string& path) {
    return CreateFileW(host::PathFromUtf8(path).make_preferred().wstring().c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const HANDLE out = create(outPath), err = create(errPath);
  PROCESS_INFORMATION info{};
  const bool started =
      out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE && StartWindowsChild(args, out, err, info);
  // The child holds its own duplicates, so these close before the wait.
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
  if (!started) return run;
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(info.hProcess, &code)) run.status = static_cast<int>(code);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  run.out = ReadFileBytes(host::PathFromUtf8(outPath));
  run.err = ReadFileBytes(host::PathFromUtf8(errPath));
  return run;
}

}  // namespace qz::test
