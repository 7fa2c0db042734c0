#pragma once
// The staging folder the help compiler works in (POSIX: chmcmd gets a UTF-8
// copy of the book's files), in the system's temporary folder, and the
// removal of those a killed run left behind.
//
// A staging folder is named qzdl-chm-XXXXXX and holds the lock file
// qzdl-chm.lock, locked (flock) by the run that uses it for as long as the
// folder exists. The lock file only appears under that name once it is
// locked, so a folder whose lock can be taken belongs to no live run.

#ifndef _WIN32

#include <filesystem>

namespace qz::blog {

class ChmStagingFolder {
 public:
  // Makes the folder in `tempFolder`; path() is empty when that failed.
  explicit ChmStagingFolder(const std::filesystem::path& tempFolder);
  // Removes the folder with everything in it, then lets go of its lock.
  ~ChmStagingFolder();
  ChmStagingFolder(const ChmStagingFolder&) = delete;
  ChmStagingFolder& operator=(const ChmStagingFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int lock_ = -1;
};

// The name of the lock file in a staging folder.
inline constexpr const char* kChmStagingLockName = "qzdl-chm.lock";
// How a staging folder's name begins.
inline constexpr const char* kChmStagingPrefix = "qzdl-chm-";

// Removes the staging folders in `tempFolder` that no live run holds. Only
// entries that are named like one, are real folders (a link is never
// followed), belong to this user and hold a lock file nobody has locked are
// removed; anything else is left alone.
void RemoveStaleChmStagingFolders(const std::filesystem::path& tempFolder);

}  // namespace qz::blog

#endif
