#include "platform/file_system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>

#include "platform/gbk.h"
#include "platform/host_files.h"
#include "platform/host_path.h"

namespace qz::files {

namespace stdfs = std::filesystem;

namespace {

stdfs::path ToPath(std::string_view gbkPath) { return host::PathFromUtf8(HostPath(gbkPath)); }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

using host::Kind;
using host::KindAt;

std::string RandomHex() {
  static std::mutex mutex;
  static std::mt19937_64 random{(static_cast<unsigned long long>(std::random_device{}()) << 32) ^
                                std::random_device{}() ^ host::ProcessNumber()};
  std::lock_guard lock(mutex);
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned long long bits = random();
  std::string out(16, '0');
  for (char& c : out) {
    c = kHex[bits & 15];
    bits >>= 4;
  }
  return out;
}

// The folder of a host path ("." for a bare name). Cut after the conversion
// from GBK: a GBK character's second byte may be a backslash.
std::string HostFolderOf(const std::string& hostPath) {
  const size_t cut = hostPath.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : hostPath.substr(0, cut);
}

// A temporary's name: "~qzdl", a random part, ".part.". Its trailing dot
// keeps it apart from every name the program saves under (SafeName never
// ends a name with a dot).
constexpr std::string_view kTemporaryStart = "~qzdl";
constexpr std::string_view kTemporaryEnd = ".part.";
std::string TemporaryName() { return std::string(kTemporaryStart) + RandomHex() + std::string(kTemporaryEnd); }

std::string HostTemporaryIn(const std::string& hostFolder) { return hostFolder + "/" + TemporaryName(); }

// The lock file of a held folder. Ends in a dot like the temporaries: no
// saved file can have this name.
constexpr std::string_view kLockName = "~qzdl.lock.";

}  // namespace

std::string HostPath(std::string_view gbkPath) {
  std::string utf8 = gbk::toUtf8(gbkPath);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

bool CreateFolder(std::string_view gbkPath) {
  if (gbkPath.empty()) return false;
  std::error_code ec;
  return stdfs::create_directory(ToPath(gbkPath), ec);
}

bool CreateFolders(std::string_view gbkPath) {
  if (gbkPath.empty()) return false;
  std::error_code ec;
  const stdfs::path path = ToPath(gbkPath);
  stdfs::create_directories(path, ec);
  return stdfs::is_directory(path, ec);
}

FolderState EnterFolder(std::string_view gbkPath) {
  if (gbkPath.empty()) return FolderState::Failed;
  const std::string hostPath = HostPath(gbkPath);
  for (int tries = 0; tries < 2; ++tries) {
    switch (KindAt(hostPath)) {
      case Kind::Folder:
        return FolderState::Ready;
      case Kind::Link:
        return FolderState::Link;
      case Kind::File:
      case Kind::Other:
        return FolderState::Failed;
      case Kind::Nothing:
        break;
    }
    const host::MadeFolder made = host::MakeFolder(hostPath);
    if (made == host::MadeFolder::Made) return FolderState::Ready;
    if (made == host::MadeFolder::Failed) return FolderState::Failed;
    // Something came there meanwhile: look again at what it is.
  }
  return FolderState::Failed;
}

bool IsLink(std::string_view gbkPath) { return !gbkPath.empty() && KindAt(HostPath(gbkPath)) == Kind::Link; }

bool IsPlainFile(std::string_view gbkPath) { return !gbkPath.empty() && KindAt(HostPath(gbkPath)) == Kind::File; }

bool SetModifiedTime(std::string_view gbkPath, int64_t seconds) {
  return !gbkPath.empty() && host::SetModifiedTime(HostPath(gbkPath), seconds);
}

bool HideFolder(std::string_view gbkPath) { return !gbkPath.empty() && host::HideFolder(HostPath(gbkPath)); }

bool IsTemporaryName(std::string_view name) {
  std::string_view end = kTemporaryEnd;
#ifdef _WIN32
  // Windows drops the trailing dot of every name it makes: there the
  // temporaries end in ".part".
  end.remove_suffix(1);
  if (name.ends_with('.')) name.remove_suffix(1);
#endif
  return name.size() >= kTemporaryStart.size() + end.size() && name.starts_with(kTemporaryStart) && name.ends_with(end);
}

int RemoveLeftTemporaries(std::string_view gbkRoot) {
  if (gbkRoot.empty()) return 0;
  int removed = 0;
  // A list of folders still to look into instead of recursion: a hostile tree
  // may be nested deeper than the stack would take.
  std::vector<std::string> folders{HostPath(gbkRoot)};
  while (!folders.empty()) {
    const std::string folder = std::move(folders.back());
    folders.pop_back();
    std::error_code ec;
    stdfs::directory_iterator it(host::PathFromUtf8(folder), ec);
    if (ec) continue;
    std::vector<std::string> leftovers;
    for (const stdfs::directory_iterator end; it != end; it.increment(ec)) {
      if (ec) break;
      const std::string name = host::Utf8FromPath(it->path().filename());
      const std::string path = folder + "/" + name;
      // What stands there is asked anew, links not followed: the iterator's
      // own idea of a folder may follow a link (a junction on Windows).
      switch (KindAt(path)) {
        case Kind::Folder:
          if (KindAt(path + "/" + std::string(kLockName)) == Kind::Nothing) folders.push_back(path);
          break;
        case Kind::File:
          if (IsTemporaryName(name)) leftovers.push_back(path);
          break;
        default:
          break;
      }
    }
    // Removed after the listing, which a removal in its midst could upset.
    for (const std::string& path : leftovers)
      if (host::RemoveFile(path)) ++removed;
  }
  return removed;
}

std::string TemporaryPath(std::string_view gbkFolder) { return std::string(gbkFolder) + "\\" + TemporaryName(); }

NewFile::~NewFile() { Discard(); }

bool NewFile::Open(std::string_view gbkFolder) { return OpenInHostFolder(HostPath(gbkFolder)); }

bool NewFile::OpenInHostFolder(const std::string& hostFolder, unsigned mode) {
  Discard();
  // A random name taken by something else is tried again under another.
  for (int tries = 0; tries < 4 && !file_; ++tries) {
    hostPath_ = HostTemporaryIn(hostFolder);
    file_ = CreateNewHostFile(hostPath_, mode);
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) hostPath_.clear();
  failed_ = !file_;
  return file_ != nullptr;
}

bool NewFile::Write(std::string_view bytes) {
  if (!file_ || failed_) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return !failed_;
}

bool NewFile::Commit(std::string_view gbkTarget) {
  if (gbkTarget.empty()) {
    Discard();
    return false;
  }
  return CommitHost(HostPath(gbkTarget));
}

bool NewFile::CommitHost(const std::string& hostTarget) {
  if (!file_) return false;
  if (std::fflush(file_) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  // rename replaces a link standing at the target instead of following it,
  // and fails on a folder.
  bool crossDevice = false;
  if (!failed_ && !hostTarget.empty() && host::RenameOver(hostPath_, hostTarget, crossDevice)) {
    hostPath_.clear();
    return true;
  }
  Discard();
  return false;
}

void NewFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!hostPath_.empty()) host::RemoveFile(hostPath_);
  hostPath_.clear();
}

FolderLock::~FolderLock() { Unlock(); }

bool FolderLock::TryLock(std::string_view gbkFolder) {
  Unlock();
  const std::string path = HostPath(gbkFolder) + "/" + std::string(kLockName);
  handle_ = host::LockFile(path, refused_);
  if (handle_ < 0) return false;
  hostPath_ = path;
  return true;
}

void FolderLock::Unlock() {
  if (handle_ < 0) return;
  host::UnlockFile(handle_, hostPath_);
  handle_ = -1;
  hostPath_.clear();
}

namespace {

// A regular file (a link is not looked through) that holds exactly `bytes`.
// Reading it back costs far less than replacing it: a rename over a file
// makes the file system flush and free the one it replaces.
bool HoldsExactly(const std::string& hostPath, std::string_view bytes) {
  if (KindAt(hostPath) != Kind::File) return false;
  std::string held;
  return host::ReadRegularFile(hostPath, bytes.size(), held) == host::ReadOutcome::Done && held == bytes;
}

}  // namespace

bool WriteFile(std::string_view gbkPath, std::string_view bytes) {
  if (gbkPath.empty()) return false;
  // The same bytes again (a re-run of an unchanged post) leave the file in
  // place as it is.
  if (HoldsExactly(HostPath(gbkPath), bytes)) return true;
  NewFile file;
  return file.OpenInHostFolder(HostFolderOf(HostPath(gbkPath))) && file.Write(bytes) && file.Commit(gbkPath);
}

std::string ReadFile(std::string_view gbkPath) {
  std::ifstream in(ToPath(gbkPath), std::ios::binary);
  if (!in) return {};
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return data;
}

bool Exists(std::string_view gbkPath) {
  if (gbkPath.empty()) return false;
  std::error_code ec;
  return stdfs::exists(ToPath(gbkPath), ec);
}

bool IsFolder(std::string_view gbkPath) {
  std::error_code ec;
  return stdfs::is_directory(ToPath(gbkPath), ec);
}

bool DeleteFile(std::string_view gbkPath) {
  std::error_code ec;
  const stdfs::path p = ToPath(gbkPath);
  if (stdfs::is_directory(p, ec)) return false;
  return stdfs::remove(p, ec);
}

bool CopyFile(std::string_view gbkFrom, std::string_view gbkTo) {
  std::error_code ec;
  const stdfs::path from = ToPath(gbkFrom);
  if (gbkTo.empty() || !stdfs::is_regular_file(from, ec)) return false;
  std::ifstream in(from, std::ios::binary);
  NewFile out;
  if (!in || !out.OpenInHostFolder(HostFolderOf(HostPath(gbkTo)))) return false;
  std::string chunk(1 << 16, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!out.Write(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())))) return false;
  }
  return in.eof() && out.Commit(gbkTo);
}

bool LinkOrCopyFile(std::string_view gbkFrom, std::string_view gbkTo) {
  const std::string from = HostPath(gbkFrom);
  if (gbkTo.empty() || KindAt(from) != Kind::File) return false;
  const std::string to = HostPath(gbkTo);
  const std::string folder = HostFolderOf(to);
  for (int tries = 0; tries < 4; ++tries) {
    const std::string temporary = HostTemporaryIn(folder);
    if (!host::HardLink(from, temporary)) {
      // A random name taken by something else is tried again under another;
      // any other refusal is the file system's: the bytes are copied.
      if (KindAt(temporary) != Kind::Nothing) continue;
      break;
    }
    bool crossDevice = false;
    const bool renamed = host::RenameOver(temporary, to, crossDevice);
    // A rename between two names of one file (the target was linked to the
    // source before, or is the source) succeeds and leaves both names.
    if (KindAt(temporary) == Kind::File) host::RemoveFile(temporary);
    return renamed;
  }
  return CopyFile(gbkFrom, gbkTo);
}

bool MoveFile(std::string_view gbkFrom, std::string_view gbkTo) {
  std::error_code ec;
  const std::string from = HostPath(gbkFrom);
  const std::string to = HostPath(gbkTo);
  if (gbkTo.empty() || KindAt(from) != Kind::File || KindAt(to) == Kind::Folder) return false;
  bool crossDevice = false;
  if (host::RenameOver(from, to, crossDevice)) return true;
  if (!crossDevice || !CopyFile(gbkFrom, gbkTo)) return false;
  stdfs::remove(ToPath(gbkFrom), ec);
  return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative match with backtracking to the last "*".
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<Entry> Enumerate(std::string_view gbkFolder, std::string_view pattern) {
  std::vector<Entry> entries;
  std::error_code ec;
  stdfs::directory_iterator it(ToPath(gbkFolder), ec);
  if (ec) return entries;
  for (const stdfs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = gbk::fromUtf8(host::Utf8FromPath(it->path().filename()));
    if (!WildcardMatch(pattern, name)) continue;
    std::error_code ec2;
    entries.push_back({std::move(name), it->is_directory(ec2)});
  }
  // Directory order on POSIX is arbitrary; name order keeps scans repeatable.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace qz::files
