/*
 * Builds a Windows command line from UTF-8 arguments, quoting each one as the C runtime splits it,
 * and starts the child with inheritable standard handles. The child is created suspended, put into
 * a single job that is made once and set to kill its processes when its last handle closes, and
 * only then resumed. Standard handles not given are replaced by the NUL device.
 */
#include "support/win_process.h"

#include <filesystem>

#include "platform/host_path.h"

namespace qz::test {

namespace {

std::wstring Wide(const std::string& utf8) { return host::PathFromUtf8(utf8).wstring(); }

HANDLE TestJob() {
  static const HANDLE job = [] {
    HANDLE j = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (j) SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return j;
  }();
  return job;
}

// Makes an inheritable duplicate, so CreateProcessW passes it to the child while the caller's own
// handle stays as it was. Gives nullptr for a null handle or a failed duplication.
HANDLE Inheritable(HANDLE h) {
  HANDLE copy = nullptr;
  if (!h || !DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

}  // namespace

std::wstring QuoteArgument(const std::string& utf8) {
  const std::wstring arg = Wide(utf8);
  // An argument without blank, tab, newline, vertical tab or quote goes bare. An empty one still
  // gets a pair of quotes, so it is not lost.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes double only before a quote; the quote itself is escaped.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

bool StartWindowsChild(const std::vector<std::string>& args, HANDLE stdoutHandle, HANDLE stderrHandle,
                       PROCESS_INFORMATION& info) {
  std::wstring commandLine;
  for (const auto& a : args) commandLine += (commandLine.empty() ? L"" : L" ") + QuoteArgument(a);
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // Made inheritable at creation, since it may stand for input, output and error at once.
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  HANDLE out = stdoutHandle ? Inheritable(stdoutHandle) : nul;
  HANDLE err = stderrHandle ? Inheritable(stderrHandle) : nul;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = out;
  startup.hStdError = err;
  // With inheritance TRUE, the child gets every inheritable handle of this process, not only the
  // three standard ones.
  const BOOL made = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                   nullptr, &startup, &info);
  if (made) {
    AssignProcessToJobObject(TestJob(), info.hProcess);
    ResumeThread(info.hThread);
  }
  // Once created, the child holds its own inherited copies, so the duplicates and NUL are closed
  // whether or not it started.
  if (out && out != nul) CloseHandle(out);
  if (err && err != nul) CloseHandle(err);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  return made != 0;
}

}  // namespace qz::test
