#include "platform/process.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace qz {

namespace {

#ifdef _WIN32
constexpr char kPathSeparator = ';';
#else
constexpr char kPathSeparator = ':';
#endif

constexpr int kPollMs = 50;

// Serves messages for one poll interval; a front end whose wait returns
// early (a test's) still lets the interval pass, so polling never spins.
void ServeOneInterval(const std::function<void(int)>& serve) {
  const auto start = std::chrono::steady_clock::now();
  if (serve) serve(kPollMs);
  const auto spent = std::chrono::steady_clock::now() - start;
  if (spent < std::chrono::milliseconds(kPollMs))
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs) - spent);
}

bool TimeIsUp(std::chrono::steady_clock::time_point start, int timeoutMs) {
  return std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs);
}

bool StopAsked(const std::function<bool()>& stopRequested) { return stopRequested && stopRequested(); }

}  // namespace

std::string FindProgramOnPath(std::string_view name, std::string_view searchPath) {
  namespace fs = std::filesystem;
  size_t begin = 0;
  while (begin <= searchPath.size()) {
    size_t end = searchPath.find(kPathSeparator, begin);
    if (end == std::string_view::npos) end = searchPath.size();
    const std::string_view folder = searchPath.substr(begin, end - begin);
    if (!folder.empty()) {
      const fs::path candidate = fs::path(std::string(folder)) / std::string(name);
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) {
#ifndef _WIN32
        if (access(candidate.c_str(), X_OK) == 0)
#endif
          return candidate.string();
      }
    }
    begin = end + 1;
  }
  return {};
}

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
  out.resize(out.size() - 1);
  return out;
}

}  // namespace

ProgramEnd RunProgramBounded(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workFolder, int timeoutMs, const std::function<void(int)>& serve,
                             const std::function<bool()>& stopRequested) {
  if (StopAsked(stopRequested)) return {ProgramEnd::How::Stopped, -1};
  std::wstring commandLine = L"\"" + Wide(program) + L"\"";
  for (const auto& a : arguments) commandLine += L" \"" + Wide(a) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION info{};
  const std::wstring folder = Wide(workFolder);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, folder.c_str(),
                      &startup, &info))
    return {};
  CloseHandle(info.hThread);
  const auto start = std::chrono::steady_clock::now();
  ProgramEnd end;
  while (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
    const bool stop = StopAsked(stopRequested);
    if (stop || TimeIsUp(start, timeoutMs)) {
      TerminateProcess(info.hProcess, 1);
      WaitForSingleObject(info.hProcess, INFINITE);
      CloseHandle(info.hProcess);
      return {stop ? ProgramEnd::How::Stopped : ProgramEnd::How::TimedOut, -1};
    }
    ServeOneInterval(serve);
  }
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  end.how = ProgramEnd::How::Exited;
  end.exitCode = static_cast<int>(code);
  return end;
}

#else

namespace {

// Kills the program's whole process group, then reaps the program. The
// program is not reaped before the group goes, so its id (the group's id)
// cannot pass to another process meanwhile.
int EndGroupAndReap(pid_t pid) {
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ProgramEnd RunProgramBounded(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workFolder, int timeoutMs, const std::function<void(int)>& serve,
                             const std::function<bool()>& stopRequested) {
  // Asked to stop before it started: nothing is started.
  if (StopAsked(stopRequested)) return {ProgramEnd::How::Stopped, -1};
  std::vector<std::string> argvText;
  argvText.push_back(program);
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    setpgid(0, 0);
#ifdef __linux__
    // Killed with its starter: a killed caller can wait for nothing. The
    // caller may have died before this line took effect.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
#endif
    if (chdir(workFolder.c_str()) != 0) _exit(127);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Also here, so that the group exists before the first look at the program.
  setpgid(pid, pid);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0) {
      if (errno == EINTR) continue;
      return {ProgramEnd::How::Crashed, -1};
    }
    if (info.si_pid == pid) {
      // What it left running in its group goes with it.
      const int status = EndGroupAndReap(pid);
      if (WIFEXITED(status)) return {ProgramEnd::How::Exited, WEXITSTATUS(status)};
      return {ProgramEnd::How::Crashed, -1};
    }
    if (StopAsked(stopRequested)) {
      EndGroupAndReap(pid);
      return {ProgramEnd::How::Stopped, -1};
    }
    if (TimeIsUp(start, timeoutMs)) {
      EndGroupAndReap(pid);
      return {ProgramEnd::How::TimedOut, -1};
    }
    ServeOneInterval(serve);
  }
}

#endif

}  // namespace qz
