#pragma once
// One photo's transfer. A transfer that did not bring the whole photo is tried
// again a bounded number of times, so a passing fault of the service or the
// connection does not cost the photo; what still fails is reported as failed
// instead of being passed on as a photo.

#include <string>
#include <string_view>

#include "web/http_client.h"

namespace qz::album {

inline constexpr int kPhotoTries = 3;  // tries in all, the first included

// No connection (nothing sent, or no status came back), an HTTP error status,
// or a body cut short of its announced length.
bool TransferFailed(const HttpResult& result);

struct PhotoTransfer {
  std::string bytes;  // the last try's body: the photo, or what marks its failure
  bool ok = false;
  int tries = 0;
};

PhotoTransfer FetchPhoto(HttpClient& http, std::string_view url, int tries = kPhotoTries);

}  // namespace qz::album
