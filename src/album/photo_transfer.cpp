#include "album/photo_transfer.h"

namespace qz::album {

bool TransferFailed(const HttpResult& result) {
  return !result.requested || result.status == 0 || result.status >= 400 || !result.complete;
}

PhotoTransfer FetchPhoto(HttpClient& http, std::string_view url, int tries) {
  PhotoTransfer transfer;
  do {
    HttpResult result = http.Get(url);
    ++transfer.tries;
    transfer.ok = !TransferFailed(result);
    transfer.bytes = std::move(result.body);
  } while (!transfer.ok && transfer.tries < tries);
  return transfer;
}

}  // namespace qz::album
