#pragma once
// Which media files (pictures, photos) an action fetches, given what the
// download root's record says it holds already.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_book.h"

namespace qz {

enum class MediaFetch {
  // A file the record holds whole under the same address is not fetched
  // again: the file stays, or another file of the root holding that
  // address whole is linked (or copied) to its name.
  Incremental,
  // Every file is fetched as if the root held nothing.
  Full,
  // Only files whose last try the record marks failed are fetched; the rest
  // are neither fetched nor written.
  RetryFailed,
};

// Views into the caller's own texts, which outlive the planning: a queue of
// a hundred thousand photos is not copied once more to be planned.
struct MediaItem {
  std::optional<std::string_view> url;  // nullopt: no address that can be requested
  std::string_view path;                // GBK, where the file goes
};

struct MediaPlan {
  // The addresses to hand to FileDownloads (nullopt where nothing is
  // fetched), and the whole copies it takes instead of fetching.
  std::vector<std::optional<std::string>> urls;
  std::map<std::string, std::string> wholeCopies;
  // Items whose file already holds their address whole, unchanged since a
  // run saved it: left as they are, and saved for the count.
  std::vector<bool> held;
  // Items a retry of failed ones leaves alone: no fetch, no file, no count.
  std::vector<bool> leftAlone;
};

MediaPlan PlanMediaFetch(const RecordBook& records, MediaFetch mode, const std::vector<MediaItem>& items);

}  // namespace qz
