/*
 * Finds the media-cache folder from environment variables, falling back to the system's temporary
 * folder, and turns it into a GBK backslash path that ends with a backslash. CreateFolderTree
 * converts such a path back to a host path before making the folder.
 */
#include "video/cache_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz::video {

namespace {

std::string Environment(const char* name) { return host::Environment(name); }

std::string HostCacheFolder() {
  if (std::string dir = Environment("QZDL_CACHE_DIR"); !dir.empty()) return dir;
#ifdef _WIN32
  if (std::string dir = Environment("LOCALAPPDATA"); !dir.empty()) return dir + "\\qzdl\\media-cache";
#endif
  // A relative XDG_CACHE_HOME is skipped, and HOME is used instead.
  if (std::string dir = Environment("XDG_CACHE_HOME"); !dir.empty() && dir.front() == '/')
    return dir + "/qzdl/media-cache";
  if (std::string home = Environment("HOME"); !home.empty()) return home + "/.cache/qzdl/media-cache";
  std::error_code ec;
  // When no temporary folder is found, ec is set and only the relative name qzdl-media-cache
  // remains, so the result is never empty.
  return host::Utf8FromPath(std::filesystem::temp_directory_path(ec) / "qzdl-media-cache");
}

}  // namespace

std::string MediaCacheFolder() {
  // Host paths are UTF-8 here; inside, paths are GBK with backslashes. A
  // slash byte never occurs inside a GBK character, so replacing it is safe.
  std::string folder = gbk::fromUtf8(HostCacheFolder());
  for (char& c : folder)
    if (c == '/') c = '\\';
  EnsureTrailingBackslash(folder);
  return folder;
}

void EnsureTrailingBackslash(std::string& gbkPath) {
  bool endsWithBackslash = false;
  // Steps two bytes past each lead byte, so only a backslash that starts a character sets the
  // flag, and the last character decides.
  for (size_t i = 0; i < gbkPath.size();) {
    const bool lead = text::isLeadByte(static_cast<unsigned char>(gbkPath[i]));
    endsWithBackslash = !lead && gbkPath[i] == '\\';
    i += lead ? 2 : 1;
  }
  if (!endsWithBackslash) gbkPath += '\\';
}

bool CreateFolderTree(const std::string& gbkFolder) {
  std::error_code ec;
  const std::filesystem::path folder = host::PathFromUtf8(files::HostPath(gbkFolder));
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace qz::video
