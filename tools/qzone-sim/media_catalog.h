#pragma once

#include "account.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qzsim {

struct MediaFile {
  std::uint64_t bytes = 0;
  std::string content_type;
};

// Every media path the accounts refer to, with its size. Built once at start-up; only
// the sizes are kept, the bytes are generated while they are sent.
class MediaCatalog {
 public:
  explicit MediaCatalog(const AccountStore &store);
  std::optional<MediaFile> find(std::string_view path) const;

 private:
  void add(std::string path, std::uint64_t bytes);

  std::unordered_map<std::string, MediaFile> files_;
};

std::string media_content_type(std::string_view path);

}  // namespace qzsim
