/*
 * Picks each picture's file name in its category folder for one run, keeping in owners_ the
 * address that took each name. Claim asks FirstFreeName for the first form of the name that no
 * other address has claimed in this run and that the root's record does not hold for another file.
 * It then enters that name for this address, so a later claim by the same address finds it free
 * again.
 */
#include "blog/picture_names.h"

#include "blog/post_paths.h"
#include "platform/numbered_name.h"

namespace qz::blog {

namespace {

// An address without its scheme and host: the service hands one picture out
// from more than one host (and a test service's port changes between runs).
std::string_view WithoutHost(std::string_view address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return address;
  const size_t path = address.find('/', scheme + 3);
  return path == std::string_view::npos ? std::string_view() : address.substr(path);
}

}  // namespace

std::string PictureNames::Claim(std::string_view category, const std::string& name, const std::string& address) {
  const std::string folder = CategoryFolder(category) + "\\";
  const std::string folderPath = CategoryFolderPath(root_, category) + "\\";
  const auto claimedByAnother = [&](const std::string& candidate) {
    const auto owner = owners_.find(FileNameKey(folder + candidate));
    return owner != owners_.end() && owner->second != address;
  };
  const auto takenByAnother = [&](const std::string& candidate) {
    if (claimedByAnother(candidate)) return true;
    const std::string path = folderPath + candidate;
    BackupRecord* record = records_.For(path);
    if (!record) return false;
    const std::optional<std::string> kind = record->KindAt(path);
    if (!kind) return false;
    // A record entry of any other kind always blocks the name. A picture entry blocks it only when
    // its source differs once hosts are dropped; an entry with no source does not block it.
    if (*kind != item_kind::kPicture) return true;
    const std::optional<std::string> source = record->SourceAt(path);
    return source && WithoutHost(*source) != WithoutHost(address);
  };
  std::string chosen = FirstFreeName(name, takenByAnother);
  owners_.emplace(FileNameKey(folder + chosen), address);
  return chosen;
}

}  // namespace qz::blog
