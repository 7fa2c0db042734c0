// Windows: files are opened and copied through the wide (UTF-16) calls.

#include <windows.h>

#include <string>

#include "platform/host_path.h"

namespace qz::host {

// Windows drops the blanks and dots that end the last name of a path when it
// makes or opens it, but not those of a folder inside the path: a folder
// made as "S " is "S", and "S /a" then names nothing. Every name loses them
// here, so a path names the folder that was made. A name of dots only (".",
// "..") is kept, and so is one that would end up empty.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  std::string trimmed;
  trimmed.reserve(utf8.size());
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view name = utf8.substr(start, end - start);
    if (name.find_first_not_of('.') != std::string_view::npos) {
      const size_t last = name.find_last_not_of(" .");
      if (last != std::string_view::npos) name = name.substr(0, last + 1);
    }
    trimmed.append(name);
    if (end == utf8.size()) break;
    trimmed.push_back(utf8[end]);
    start = end + 1;
  }
  return std::filesystem::path(std::u8string(trimmed.begin(), trimmed.end()));
}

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
