// Windows: runs a program through a pipe and waits for it.

#include "support/app_fixture.h"
#include "support/win_process.h"

namespace qz::test {

std::string RunProgram(const std::vector<std::string>& args, int& status) {
  status = -1;
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return {};
  PROCESS_INFORMATION info{};
  // Usage texts and progress lines would only clutter the test log.
  const bool started = StartWindowsChild(args, writeEnd, nullptr, info);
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
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(info.hProcess, &code)) status = static_cast<int>(code);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return out;
}

}  // namespace qz::test
