// Windows: files are opened and copied through the wide (UTF-16) calls.

#include <windows.h>

#include <string>

#include "platform/host_path.h"

namespace qz::host {

// The narrow environment is in the ANSI code page; the wide one has every character.
std::string Environment(const char* name) {
  const std::wstring wideName(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wideName.c_str());
  return value ? Utf8FromPath(std::filesystem::path(value)) : std::string();
}

std::FILE* OpenFile(std::string_view utf8Path, const char* mode) {
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(PathFromUtf8(utf8Path).c_str(), wideMode.c_str());
}

// The standard library's copy_file with overwrite_existing fails here when
// the target exists (it takes any two files for the same one), so the
// system's copy does it.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

}  // namespace qz::host
