#include "platform/host_files.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_system.h"

namespace qz {

namespace host {

Kind KindAt(const std::string& hostPath) {
  struct stat st {};
  if (lstat(hostPath.c_str(), &st) != 0) return Kind::Nothing;
  if (S_ISLNK(st.st_mode)) return Kind::Link;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  if (S_ISREG(st.st_mode)) return Kind::File;
  return Kind::Other;
}

MadeFolder MakeFolder(const std::string& hostPath) {
  if (mkdir(hostPath.c_str(), 0777) == 0) return MadeFolder::Made;
  return errno == EEXIST ? MadeFolder::Taken : MadeFolder::Failed;
}

bool RenameOver(const std::string& from, const std::string& to, bool& crossDevice) {
  crossDevice = false;
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  crossDevice = errno == EXDEV;
  return false;
}

bool RemoveFile(const std::string& hostPath) { return unlink(hostPath.c_str()) == 0; }

// Flag 0: a link standing at `from` would be given the new name itself,
// never what it leads to.
bool HardLink(const std::string& from, const std::string& to) {
  return linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0;
}

bool HideFolder(const std::string& hostPath) { return KindAt(hostPath) == Kind::Folder; }

bool SetModifiedTime(const std::string& hostPath, int64_t seconds) {
  // Looked at first, so a link is refused; should one take the name in
  // between, AT_SYMLINK_NOFOLLOW sets the link's own time, never its target's.
  struct stat st {};
  if (lstat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  struct timespec times[2]{};
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds);
  return utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

ReadOutcome ReadRegularFile(const std::string& hostPath, size_t maxBytes, std::string& bytes) {
  // Looked at before it is opened, so a device is not even opened; and
  // opened without blocking, then looked at again, in case the name has
  // come to lead elsewhere in between (opening a pipe would wait for a writer).
  struct stat named {};
  if (stat(hostPath.c_str(), &named) != 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Failed;
  if (!S_ISREG(named.st_mode)) return ReadOutcome::NotRegular;
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
  struct stat st {};
  ReadOutcome outcome = ReadOutcome::Done;
  if (fstat(fd, &st) != 0) {
    outcome = ReadOutcome::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    outcome = ReadOutcome::NotRegular;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    outcome = ReadOutcome::TooLarge;
  } else {
    // Room for the size fstat gave and one byte more, grown while the file
    // grows, up to one byte past the bound (which tells a file too large):
    // memory follows the file, not the bound.
    const size_t limit = maxBytes + 1;
    std::string read(std::min(limit, static_cast<size_t>(st.st_size) + 1), '\0');
    size_t got = 0;
    for (;;) {
      if (got == read.size()) {
        if (read.size() >= limit) break;
        read.resize(std::min(limit, read.size() * 2));
      }
      const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) outcome = ReadOutcome::Failed;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (outcome == ReadOutcome::Done && got > maxBytes) outcome = ReadOutcome::TooLarge;
    if (outcome == ReadOutcome::Done) {
      read.resize(got);
      bytes = std::move(read);
    }
  }
  close(fd);
  return outcome;
}

unsigned long long ProcessNumber() { return static_cast<unsigned long long>(getpid()); }

std::intptr_t LockFile(const std::string& path, bool& refused) {
  refused = false;
  // The holder removes the file when it lets go; whoever locked that removed
  // file holds nothing, so the lock counts only while the name still leads
  // to the very file locked.
  for (int tries = 0; tries < 4; ++tries) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      refused = errno == EACCES || errno == EROFS || errno == EPERM;
      return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      return -1;
    }
    struct stat held {
    }, named{};
    if (fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
  return -1;
}

void UnlockFile(std::intptr_t handle, const std::string& path) {
  unlink(path.c_str());
  close(static_cast<int>(handle));
}

}  // namespace host

namespace files {

std::FILE* CreateNewHostFile(const std::string& hostPath, unsigned mode) {
  const int fd =
      open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(hostPath.c_str());
  }
  return file;
}

bool EmptyOpenFile(std::FILE* file) {
  if (!file || std::fflush(file) != 0) return false;
  return ftruncate(fileno(file), 0) == 0 && std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace files

}  // namespace qz
