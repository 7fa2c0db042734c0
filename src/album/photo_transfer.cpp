#include "album/photo_transfer.h"

namespace qz::album {

bool TransferFailed(const HttpResult& result) {
  return !result.requested || result.status == 0 || result.status >= 400 || !result.complete;
}

bool TakePhoto(FileDownloads& downloads, size_t i, int tries) {
  HttpResult result = downloads.Take(i);
  for (int tried = 1; TransferFailed(result) && tried < tries; ++tried) result = downloads.Retry();
  return !TransferFailed(result);
}

}  // namespace qz::album
