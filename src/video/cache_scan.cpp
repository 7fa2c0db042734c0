/*
 * Walks a cache folder depth first, adding each video file's display name and full path to the
 * capture window's two lists. It then recurses into every subfolder that is not a symbolic link.
 */
#include "video/cache_scan.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "video/cache_folder.h"
#include "video/capture_names.h"

namespace qz::video {

namespace {

bool IsLinkedFolder(const std::string& gbkPath) {
  std::error_code ec;
  return std::filesystem::is_symlink(host::PathFromUtf8(files::HostPath(gbkPath)), ec);
}

}  // namespace

void ScanCacheDir(View& view, CaptureWindow& window, std::string& dir) {
  view.ServePendingMessages();
  EnsureTrailingBackslash(dir);
  for (const CapturePattern& pattern : kCapturePatterns) {
    for (const files::Entry& entry : files::Enumerate(dir, pattern.wildcard)) {
      // A folder whose name matches a video wildcard is left to the subfolder pass.
      if (entry.folder) continue;
      // Names and Paths are added in pairs, so index k of one names the file at index k of the
      // other.
      window.AddEntry(CaptureList::Names, CaptureDisplayName(entry.name, pattern.extension));
      window.AddEntry(CaptureList::Paths, dir + entry.name);
    }
  }
  // Enumerate never lists "." and ".."; the test stays for file layers that do.
  for (const files::Entry& entry : files::Enumerate(dir, "*.*")) {
    if (!entry.folder || entry.name == "." || entry.name == "..") continue;
    std::string sub = dir + entry.name;
    if (IsLinkedFolder(sub)) continue;
    ScanCacheDir(view, window, sub);
  }
}

}  // namespace qz::video
