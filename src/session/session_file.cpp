#include "session/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_path.h"

namespace qz::session_file {

std::string UserFolder() {
  auto below = [](std::string folder, const char* rest) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + rest;
  };
  const std::string config = host::Environment("XDG_CONFIG_HOME");
  // A relative value is to be ignored, as if it were not set.
  if (!config.empty() && config.front() == '/') return below(config, "/qzdl");
  const std::string home = host::Environment("HOME");
  if (!home.empty() && home.front() == '/') return below(home, "/.config/qzdl");
  return {};
}

bool MakePrivateFolders(const std::string& hostFolder) {
  struct stat st {};
  if (stat(hostFolder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t cut = hostFolder.find_last_of('/');
  if (cut != std::string::npos && cut > 0 && !MakePrivateFolders(hostFolder.substr(0, cut))) return false;
  if (mkdir(hostFolder.c_str(), 0700) == 0) return true;
  return errno == EEXIST && stat(hostFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

SessionStore::Outcome ReadPrivateFile(const std::string& hostPath, size_t maxBytes, std::string& bytes) {
  using Outcome = SessionStore::Outcome;
  // Not following a link, and not waiting on a pipe put in the file's place.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Outcome::Nothing;
    return errno == ELOOP ? Outcome::Link : Outcome::Failed;
  }
  struct stat st {};
  Outcome outcome = Outcome::Done;
  if (fstat(fd, &st) != 0) {
    outcome = Outcome::Failed;
  } else if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    outcome = Outcome::Unreadable;
  } else if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    // Another user's file, or one others could read (and so have taken the
    // session from) or write (and so have put a session of theirs in).
    outcome = Outcome::NotPrivate;
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got < bytes.size()) outcome = Outcome::Failed;
  }
  close(fd);
  return outcome;
}

}  // namespace qz::session_file
