// Windows: the store lives in the user's roaming application data
// (%APPDATA%\qzdl), inside the user's profile. Windows keeps no POSIX owner
// and mode bits, so the 0700/0600 creation modes and the owner and mode
// check of the POSIX side have nothing to act on here: the profile's access
// list grants the user (with the system and the administrators) alone, and
// what is made below it inherits that list. What holds on both systems
// holds here too: a link (any reparse point) at the file's name is never
// read, and only a plain file of bounded size is.

#include <windows.h>

#include <cctype>
#include <filesystem>

#include "platform/host_files.h"
#include "platform/host_path.h"
#include "session/session_file.h"

namespace qz::session_file {

namespace {

std::wstring Wide(const std::string& hostPath) { return host::PathFromUtf8(hostPath).make_preferred().wstring(); }

// A folder on a drive (C:\Users\...) or on a share (\\server\...). A
// relative name, or one on whichever drive is current (\Users\...),
// depends on where the program is started.
bool IsAbsolute(const std::string& folder) {
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  const bool drive = folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
                     separator(folder[2]);
  const bool share = folder.size() >= 3 && separator(folder[0]) && separator(folder[1]) && !separator(folder[2]);
  return drive || share;
}

}  // namespace

std::string UserFolder() {
  std::string folder = host::Environment("APPDATA");
  // Only an absolute folder: a relative one would put the session wherever
  // the program happens to be started.
  if (!IsAbsolute(folder)) return {};
  for (char& c : folder)
    if (c == '\\') c = '/';
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/qzdl";
}

bool MakePrivateFolders(const std::string& hostFolder) {
  const host::Kind kind = host::KindAt(hostFolder);
  if (kind != host::Kind::Nothing) return kind == host::Kind::Folder;
  const size_t cut = hostFolder.find_last_of('/');
  if (cut != std::string::npos && cut > 0 && !MakePrivateFolders(hostFolder.substr(0, cut))) return false;
  return host::MakeFolder(hostFolder) != host::MadeFolder::Failed && host::KindAt(hostFolder) == host::Kind::Folder;
}

SessionStore::Outcome ReadPrivateFile(const std::string& hostPath, size_t maxBytes, std::string& bytes) {
  using Outcome = SessionStore::Outcome;
  // The reparse point itself is opened, never what it leads to; a folder
  // opens too (backup semantics), so it is told apart from a missing file.
  const HANDLE file = CreateFileW(Wide(hostPath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Outcome::Nothing : Outcome::Failed;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  Outcome outcome = Outcome::Done;
  if (!GetFileInformationByHandle(file, &info)) {
    outcome = Outcome::Failed;
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    outcome = Outcome::Link;
  } else if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) ||
             GetFileType(file) != FILE_TYPE_DISK ||
             ((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) > maxBytes) {
    outcome = Outcome::Unreadable;
  } else {
    bytes.resize(info.nFileSizeLow);
    size_t got = 0;
    while (got < bytes.size()) {
      DWORD n = 0;
      if (!ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr) || n == 0) break;
      got += n;
    }
    if (got < bytes.size()) outcome = Outcome::Failed;
  }
  CloseHandle(file);
  return outcome;
}

}  // namespace qz::session_file
