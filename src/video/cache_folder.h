#pragma once
// The media-cache folder: where the capture window's browser layer stores
// every media file the played page loads, and the only folder the cache scan
// lists and the clean-up pass deletes from. It belongs to this program alone,
// so no file of the user's outside it is ever touched.
//
// Chosen in this order:
//   1. the environment variable QZDL_CACHE_DIR (used by the tests);
//   2. on Windows, %LOCALAPPDATA%\qzdl\media-cache;
//   3. $XDG_CACHE_HOME/qzdl/media-cache when XDG_CACHE_HOME is an absolute path;
//   4. $HOME/.cache/qzdl/media-cache;
//   5. the system's temporary folder + qzdl-media-cache.

#include <string>

namespace qz::video {

// The folder as a GBK backslash text that ends with a backslash; never empty.
std::string MediaCacheFolder();

// Appends a backslash unless `gbkPath` already ends with one. Only a whole
// character counts: the second byte of a two-byte GBK character may be 0x5C.
void EnsureTrailingBackslash(std::string& gbkPath);

// Creates the folder and every missing level above it; true when it exists.
bool CreateFolderTree(const std::string& gbkFolder);

}  // namespace qz::video
