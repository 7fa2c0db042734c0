/*
 * Retries one photo's download until it comes whole.
 */
#include "album/photo_transfer.h"

namespace qz::album {

bool TakePhoto(FileDownloads& downloads, size_t i, int tries) {
  HttpResult result = downloads.Take(i);
  // With tries = 3, this makes one Take and at most two Retry calls.
  for (int tried = 1; !CameWhole(result) && tried < tries; ++tried) result = downloads.Retry();
  return CameWhole(result);
}

}  // namespace qz::album
