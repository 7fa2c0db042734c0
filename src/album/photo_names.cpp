/*
 * Walks the jobs in list order, moves each to the first numbered name that is not taken, then
 * claims that name's file key for the job's address so later jobs are judged against it.
 */
#include "album/photo_names.h"

#include <map>
#include <string>

#include "platform/numbered_name.h"

namespace qz::album {

void GiveEachPhotoItsOwnFile(std::vector<PhotoJob>& jobs, const RecordBook& records) {
  std::map<std::string, const std::string*> owners;  // file key -> the address written there
  const auto takenByAnother = [&](const std::string& path, const std::string& url) {
    const auto owner = owners.find(FileNameKey(path));
    // A name an earlier job claimed stays usable for the same address, so repeats of one photo
    // share one file.
    if (owner != owners.end()) return *owner->second != url;
    BackupRecord* record = records.For(path);
    const std::optional<std::string> kind = record ? record->KindAt(path) : std::nullopt;
    return kind && *kind != item_kind::kPhoto;
  };
  for (PhotoJob& job : jobs) {
    job.path = FirstFreeName(job.path, [&](const std::string& path) { return takenByAnother(path, job.url); });
    owners.emplace(FileNameKey(job.path), &job.url);
  }
}

}  // namespace qz::album
