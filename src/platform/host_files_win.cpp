// Windows: the file layer's calls over the wide API, so a path is never read
// in the ANSI code page. A reparse point (a symbolic link or a junction)
// counts as a link.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/host_files.h"

#include <algorithm>
#include "platform/host_path.h"

namespace qz {

namespace host {

namespace {

std::wstring Wide(const std::string& hostPath) { return PathFromUtf8(hostPath).make_preferred().wstring(); }

}  // namespace

Kind KindAt(const std::string& hostPath) {
  const DWORD attributes = GetFileAttributesW(Wide(hostPath).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Kind::Nothing;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Kind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return Kind::Other;
  return Kind::File;
}

MadeFolder MakeFolder(const std::string& hostPath) {
  if (CreateDirectoryW(Wide(hostPath).c_str(), nullptr)) return MadeFolder::Made;
  return GetLastError() == ERROR_ALREADY_EXISTS ? MadeFolder::Taken : MadeFolder::Failed;
}

bool RenameOver(const std::string& from, const std::string& to, bool& crossDevice) {
  crossDevice = false;
  // MOVEFILE_REPLACE_EXISTING replaces a file (or a link itself) but never a folder.
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  crossDevice = GetLastError() == ERROR_NOT_SAME_DEVICE;
  return false;
}

bool RemoveFile(const std::string& hostPath) { return DeleteFileW(Wide(hostPath).c_str()) != 0; }

// NTFS keeps hard links; FAT and most network shares refuse them.
bool HardLink(const std::string& from, const std::string& to) {
  return CreateHardLinkW(Wide(to).c_str(), Wide(from).c_str(), nullptr) != 0;
}

bool HideFolder(const std::string& hostPath) {
  const std::wstring path = Wide(hostPath);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  return (attributes & FILE_ATTRIBUTE_HIDDEN) || SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

bool SetModifiedTime(const std::string& hostPath, int64_t seconds) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, never what it leads
  // to; a link (or a folder, a device) so opened is refused. FILETIME starts
  // in 1601: a time before 1970 is refused rather than wrapped.
  if (seconds < 0) return false;
  const HANDLE file = CreateFileW(Wide(hostPath).c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool done = false;
  if (GetFileInformationByHandle(file, &info) &&
      !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) &&
      GetFileType(file) == FILE_TYPE_DISK) {
    // 100-nanosecond steps since 1601-01-01 (UTC).
    const unsigned long long ticks = (static_cast<unsigned long long>(seconds) + 11644473600ULL) * 10000000ULL;
    FILETIME written{};
    written.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFULL);
    written.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    done = SetFileTime(file, nullptr, nullptr, &written) != 0;
  }
  CloseHandle(file);
  return done;
}

ReadOutcome ReadRegularFile(const std::string& hostPath, size_t maxBytes, std::string& bytes) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(hostPath), ec);
  if (status.type() == std::filesystem::file_type::not_found) return ReadOutcome::Missing;
  if (ec) return ReadOutcome::Failed;
  if (!std::filesystem::is_regular_file(status)) return ReadOutcome::NotRegular;
  std::FILE* in = OpenFile(hostPath, "rb");
  if (!in) return ReadOutcome::Failed;
  // Read in growing pieces up to one byte past the bound (which tells a
  // file too large): memory follows the file, not the bound.
  const size_t limit = maxBytes + 1;
  std::string read(std::min<size_t>(limit, 64 * 1024), '\0');
  size_t got = 0;
  for (;;) {
    got += std::fread(read.data() + got, 1, read.size() - got, in);
    if (got < read.size() || read.size() >= limit) break;
    read.resize(std::min(limit, read.size() * 2));
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return ReadOutcome::Failed;
  if (got > maxBytes) return ReadOutcome::TooLarge;
  read.resize(got);
  bytes = std::move(read);
  return ReadOutcome::Done;
}

unsigned long long ProcessNumber() { return GetCurrentProcessId(); }

std::intptr_t LockFile(const std::string& path, bool& refused) {
  refused = false;
  // Opened with no sharing: a second holder cannot open it while the first
  // has it; the handle removes the file when it is closed.
  const HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Access is also denied on a lock file another holder is closing; with
    // no lock file there at all, the folder itself refuses new files.
    refused = error == ERROR_WRITE_PROTECT ||
              (error == ERROR_ACCESS_DENIED && GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetLastError() == ERROR_FILE_NOT_FOUND);
    return -1;
  }
  return reinterpret_cast<std::intptr_t>(file);
}

void UnlockFile(std::intptr_t handle, const std::string&) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

}  // namespace host

namespace files {

// Windows keeps no POSIX permissions: `mode` has nothing to set here, and a
// new file takes the folder's own access list.
std::FILE* CreateNewHostFile(const std::string& hostPath, unsigned) {
  // CREATE_NEW fails on any name taken, and does not follow a link there.
  const HANDLE handle =
      CreateFileW(host::PathFromUtf8(hostPath).make_preferred().wstring().c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    errno = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    host::RemoveFile(hostPath);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) {
    _close(fd);
    host::RemoveFile(hostPath);
  }
  return file;
}

bool EmptyOpenFile(std::FILE* file) {
  if (!file || std::fflush(file) != 0) return false;
  return _chsize_s(_fileno(file), 0) == 0 && std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace files

}  // namespace qz
