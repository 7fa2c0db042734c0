#pragma once
// The capture window's media cache. The embedded browser keeps no plain files
// of what it plays, so the window hands every media request of its page to
// this cache, which fetches the resource in full with our own HTTP client and
// stores it in the cache folder the way a browser's file cache names things:
// base name + "[n]" + dotted extension, n = 1, 2, … until the name is free.
//
// A file appears under its final name only once it is complete: the body
// streams into a temporary name that no scan pattern matches and is then
// renamed, so the capture list never offers half a video. A failed transfer or an
// error status leaves no file, and the same address may be tried again.

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "web/http_client.h"

namespace qz::video {

// Whether the browser's request for `url` is one to keep: an http or https
// address that the browser loads as media, or whose path ends in .flv .hlv
// .f4v .3gp or .mp4 (any case).
bool IsMediaRequest(std::string_view url, bool loadedAsMedia);

// The cache file name for `url`, whose body starts with `head`: the last path
// segment (percent escapes decoded) made safe, then "[n]", then its extension.
// An address without one of the five video extensions takes the extension the
// body's signature shows (FLV, MP4, F4V, 3GP), else its own.
std::string MediaFileName(std::string_view url, std::string_view head, int n);

class MediaCache {
 public:
  // `gbkFolder` ends with a backslash; it is created when the first file is
  // stored. A paused cache queues its requests until Resume.
  explicit MediaCache(std::string gbkFolder, bool paused = false);
  // Ends the transfers in flight (each leaves no file) and waits for them.
  ~MediaCache();
  MediaCache(const MediaCache&) = delete;
  MediaCache& operator=(const MediaCache&) = delete;

  // Fetches `url` (an encoded address) in the background, once per address;
  // a player asks for the same file many times, in ranges.
  void Capture(const std::string& url);
  void Resume();

  // Transfers started and not yet finished.
  int InFlight() const { return inFlight_.load(); }

 private:
  void Start(const std::string& url);  // with mutex_ held
  void Fetch(const std::string& url, int job);
  // Renames the finished temporary file to its cache name; false on failure.
  bool Store(const std::string& url, const std::string& temporary);

  const std::string folder_;
  mutable std::mutex mutex_;
  bool paused_;
  std::vector<std::string> queued_;
  std::set<std::string> requested_;
  std::vector<std::thread> workers_;
  std::atomic<int> inFlight_{0};
  std::atomic<bool> closing_{false};  // ends the transfers in flight
};

}  // namespace qz::video
