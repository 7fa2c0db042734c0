#include "blog/chm_staging.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace qz::blog {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUnnamedLock = "qzdl-chm.lock.new";

// The entry at `path` itself (not what a link there points to) is a folder
// of this user.
bool OwnFolder(const fs::path& path, struct stat& st) {
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

}  // namespace

ChmStagingFolder::ChmStagingFolder(const fs::path& tempFolder) {
  std::string pattern = (tempFolder / (std::string(kChmStagingPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return;
  const fs::path folder = pattern;
  // Locked first, named second: a sweeper never sees our lock file unlocked.
  const fs::path unnamed = folder / kUnnamedLock;
  lock_ = open(unnamed.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock_ >= 0 && flock(lock_, LOCK_EX) == 0 &&
      rename(unnamed.c_str(), (folder / kChmStagingLockName).c_str()) == 0) {
    path_ = folder;
    return;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
}

ChmStagingFolder::~ChmStagingFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
  if (lock_ >= 0) close(lock_);
}

void RemoveStaleChmStagingFolders(const fs::path& tempFolder) {
  std::error_code ec;
  fs::directory_iterator it(tempFolder, ec);
  if (ec) return;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path folder = it->path();
    if (folder.filename().string().rfind(kChmStagingPrefix, 0) != 0) continue;
    struct stat st {};
    if (!OwnFolder(folder, st)) continue;
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) continue;
    struct stat opened {};
    const int lock = fstat(dir, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino
                         ? openat(dir, kChmStagingLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC)
                         : -1;
    close(dir);
    if (lock < 0) continue;  // no lock file: not a staging folder of ours
    struct stat lockStat {};
    const bool stale = fstat(lock, &lockStat) == 0 && S_ISREG(lockStat.st_mode) && lockStat.st_uid == geteuid() &&
                       flock(lock, LOCK_EX | LOCK_NB) == 0;
    // Removed while the lock is held. In a temporary folder with the sticky
    // bit nobody else can put something else under this name meanwhile, and
    // remove_all does not follow the links it meets inside.
    if (stale && OwnFolder(folder, st)) fs::remove_all(folder, ec);
    close(lock);
    ec.clear();
  }
}

}  // namespace qz::blog

#endif
