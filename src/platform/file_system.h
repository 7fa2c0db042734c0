#pragma once
// The file layer. Paths are GBK texts joined with backslashes, exactly as the
// actions build them; here they are mapped to the host: backslash (and slash)
// to the host separator, GBK to the host's file-name encoding (UTF-8 here).
// Every failure is reported by the result only; none throws.

#include <string>
#include <string_view>
#include <vector>

namespace qz::files {

// The host path for a GBK backslash path.
std::string HostPath(std::string_view gbkPath);

bool CreateFolder(std::string_view gbkPath);  // one level; an existing folder gives false
bool WriteFile(std::string_view gbkPath, std::string_view bytes);  // creates or replaces
std::string ReadFile(std::string_view gbkPath);  // empty when it cannot be read
bool Exists(std::string_view gbkPath);  // a file or a folder
bool IsFolder(std::string_view gbkPath);
bool DeleteFile(std::string_view gbkPath);
bool CopyFile(std::string_view gbkFrom, std::string_view gbkTo);  // replaces the target
// Moves a file onto `gbkTo`, replacing a file there (never a folder); copies
// and deletes when the two lie on different file systems.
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
