#include "record/media_plan.h"

#include <set>
#include <utility>

namespace qz {

MediaPlan PlanMediaFetch(const RecordBook& records, MediaFetch mode, const std::vector<MediaItem>& items) {
  MediaPlan plan;
  plan.urls.resize(items.size());
  plan.held.assign(items.size(), false);
  plan.leftAlone.assign(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    const MediaItem& item = items[i];
    BackupRecord* record = records.For(item.path);
    if (mode == MediaFetch::RetryFailed && !(record && record->MarkedFailed(item.path))) {
      plan.leftAlone[i] = true;
    } else if (mode != MediaFetch::Full && item.url && record && record->HoldsWhole(item.path, *item.url)) {
      plan.held[i] = true;
      plan.wholeCopies.emplace(*item.url, item.path);
    } else if (item.url) {
      plan.urls[i] = std::string(*item.url);
    }
  }
  if (mode == MediaFetch::Full) return plan;
  // An address the root holds whole under another name is copied from there.
  // Each record is asked once per address: a picture linked many times in a
  // post repeats its address, found or not.
  std::set<std::pair<const BackupRecord*, std::string_view>> asked;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::optional<std::string>& url = plan.urls[i];
    if (!url || plan.wholeCopies.count(*url)) continue;
    BackupRecord* record = records.For(items[i].path);
    if (!record || !asked.emplace(record, std::string_view(*url)).second) continue;
    if (std::optional<std::string> copy = record->WholeCopyOf(*url)) plan.wholeCopies.emplace(*url, *copy);
  }
  return plan;
}

}  // namespace qz
