#include "blog/picture_names.h"

#include "blog/post_paths.h"
#include "platform/numbered_name.h"

namespace qz::blog {

std::string PictureNames::Claim(std::string_view category, const std::string& name, const std::string& address) {
  const std::string folder = CategoryFolder(category) + "\\";
  const auto takenByAnother = [&](const std::string& candidate) {
    const auto owner = owners_.find(FileNameKey(folder + candidate));
    return owner != owners_.end() && owner->second != address;
  };
  std::string chosen = FirstFreeName(name, takenByAnother);
  owners_.emplace(FileNameKey(folder + chosen), address);
  return chosen;
}

}  // namespace qz::blog
