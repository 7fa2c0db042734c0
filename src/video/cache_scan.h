#pragma once
// ScanCacheDir: lists every video file below a folder into the capture
// window's two lists, depth first: in each folder the ".flv" files, then
// ".hlv", ".f4v", ".3gp" and ".mp4", then each subfolder in turn.

#include <string>

#include "platform/view.h"
#include "video/capture_window.h"

namespace qz::video {

// Serves the pending window messages once per folder level, so a timer tick
// may run a whole nested refresh in the middle of a scan; both lists always
// grow together. A missing trailing backslash is appended to `dir` itself.
// Folders that are symbolic links are not entered: a link may lead out of
// the cache folder, and the clean-up pass deletes what the scan lists.
void ScanCacheDir(View& view, CaptureWindow& window, std::string& dir);

}  // namespace qz::video
