#pragma once
// The file layer. Paths are GBK texts joined with backslashes, exactly as the
// actions build them; here they are mapped to the host: backslash (and slash)
// to the host separator, GBK to the host's file-name encoding (UTF-8 here).
// Every failure is reported by the result only; none throws.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qz::files {

// The host path for a GBK backslash path.
std::string HostPath(std::string_view gbkPath);

bool CreateFolder(std::string_view gbkPath);  // one level; an existing folder gives false
// Creates `gbkPath` with every missing level (existing levels are taken as
// they are, links included: they are the user's own). True when a folder
// stands there afterwards.
bool CreateFolders(std::string_view gbkPath);

enum class FolderState {
  Ready,   // a real folder stands there (made now or before)
  Link,    // a link stands there: never entered, never written through
  Failed,  // nothing could be made there (a file, no room, no permission)
};
// Makes the folder `gbkPath` (one level), or accepts a real folder already
// there. A link is refused whatever it points at.
FolderState EnterFolder(std::string_view gbkPath);
bool IsLink(std::string_view gbkPath);
// A regular file, itself (a link to one is not).
bool IsPlainFile(std::string_view gbkPath);
// Gives the regular file `gbkPath` the modification time `seconds` since 1970
// (UTC); a link there is neither followed nor changed (false). Every name of
// a hard-linked file shares the one time.
bool SetModifiedTime(std::string_view gbkPath, int64_t seconds);
// Hides a folder of the program's own (see host::HideFolder); false when no
// real folder stands there.
bool HideFolder(std::string_view gbkPath);

// Creates or replaces a file without ever writing through a link: the bytes
// go to a new temporary in the same folder (see NewFile), which then takes
// the final name. A failure leaves whatever stood there untouched. A regular
// file that already holds exactly these bytes is left as it is (not
// replaced, its time not changed).
bool WriteFile(std::string_view gbkPath, std::string_view bytes);

// Whether a bare name (host or GBK: the two agree on these bytes) is one a
// temporary is written under: "~qzdl", anything, ".part." (on Windows,
// which drops a name's trailing dot, ".part" as well).
bool IsTemporaryName(std::string_view name);
// Removes the temporaries a run that was killed left below `gbkRoot`, a
// download root this run holds: regular files with a temporary's name in
// the root and in every real folder below it. A link is neither followed
// nor removed, whatever its name, and a linked folder is never entered, so
// nothing outside the root is touched. A folder holding a lock file is the
// root of another download (its run may be writing there now): it is left
// to that run. Returns how many files were removed.
int RemoveLeftTemporaries(std::string_view gbkRoot);

// A path in `gbkFolder` under a fresh random name that no saved file can
// have (it ends in a dot, which the safe-name rule never leaves).
std::string TemporaryPath(std::string_view gbkFolder);
// Opens a new file for writing at the host path; fails when anything (a
// file, a link) stands there already. `mode` is the permission the file is
// created with (before the umask): 0600 keeps a secret from others from the
// first byte on.
std::FILE* CreateNewHostFile(const std::string& hostPath, unsigned mode = 0666);
// Cuts an open file back to nothing.
bool EmptyOpenFile(std::FILE* file);

// A file written under a temporary name in the folder of its final name,
// then renamed over that name: a link standing at the final name is
// replaced, never followed; a file standing there keeps its bytes until the
// new one is whole. Not committed, the temporary is removed.
class NewFile {
 public:
  NewFile() = default;
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool Open(std::string_view gbkFolder);
  bool OpenInHostFolder(const std::string& hostFolder, unsigned mode = 0666);
  bool Write(std::string_view bytes);
  // Flushes and closes the file, then renames it to `gbkTarget` (in the
  // folder given to Open). False, with the temporary removed, when any
  // write, the flush or the rename failed.
  bool Commit(std::string_view gbkTarget);
  // The same with the final name given as a host path.
  bool CommitHost(const std::string& hostTarget);
  void Discard();

 private:
  std::string hostPath_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};
std::string ReadFile(std::string_view gbkPath);  // empty when it cannot be read
bool Exists(std::string_view gbkPath);           // a file or a folder
bool IsFolder(std::string_view gbkPath);
bool DeleteFile(std::string_view gbkPath);
// An exclusive hold on a folder, so that one program run at a time writes
// there: a lock file in the folder, locked while the hold lives and removed
// when it ends. The system lets go of it when the process ends, however it
// ends.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // One try; false when another holds it (or no lock file can be made).
  bool TryLock(std::string_view gbkFolder);
  void Unlock();
  bool held() const { return handle_ >= 0; }
  // After a failed try: the folder takes no new file (read-only, no
  // permission), so no other run is what keeps it.
  bool refused() const { return refused_; }

 private:
  std::intptr_t handle_ = -1;
  bool refused_ = false;
  std::string hostPath_;
};

// Copies a regular file onto `gbkTo` the way WriteFile writes.
bool CopyFile(std::string_view gbkFrom, std::string_view gbkTo);
// Gives the regular file `gbkFrom` a second name `gbkTo` the way WriteFile
// writes (a new name in the target's folder, renamed over it): a hard link
// where the file system makes one, a copy (CopyFile) where it does not. The
// two names then share their bytes; nothing this program writes changes a
// file in place, so a later save under one name leaves the other as it was.
bool LinkOrCopyFile(std::string_view gbkFrom, std::string_view gbkTo);
// Moves a file onto `gbkTo`, replacing a file or link there (never a folder,
// never following a link); copies and deletes when the two lie on different
// file systems.
bool MoveFile(std::string_view gbkFrom, std::string_view gbkTo);

struct Entry {
  std::string name;  // GBK, bare name
  bool folder = false;
};
// The entries of `gbkFolder` whose names match `pattern` ("*.flv", "*.*"), as
// the Windows wildcard rules match them: case-insensitive, "*" any run, "?"
// one character; "*.*" matches every name. "." and ".." are not listed.
std::vector<Entry> Enumerate(std::string_view gbkFolder, std::string_view pattern);

bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace qz::files
