/*
 * Decides whether a process has ended, first by signal 0 and then by the state letter in /proc,
 * and reads a positive pid from a file.
 */
#include "support/process_gone.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace qz::test {

bool ProcessGone(pid_t pid) {
  if (pid <= 0) return false;
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  // /proc/PID/stat: "PID (NAME) STATE ..."; the name may hold blanks and parentheses.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  // The last ')' ends the name, so the state letter is two characters after it, past one blank.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  const char state = stat[close + 2];
  // Z is a zombie and X a dead process. Any other state, or an unreadable file, counts as still
  // running.
  return state == 'Z' || state == 'X';
}

pid_t PidInFile(const std::string& path) {
  std::ifstream in(path);
  long pid = 0;
  if (!(in >> pid) || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace qz::test
