#pragma once
// One photo's transfer. A transfer that did not bring the whole photo is tried
// again a bounded number of times, so a passing fault of the service or the
// connection does not cost the photo; what still fails is reported as failed
// instead of being passed on as a photo.

#include <cstddef>

#include "web/file_downloads.h"

namespace qz::album {

inline constexpr int kPhotoTries = 3;  // tries in all, the first included

// Takes download `i` of `downloads` and fetches it again while it failed, up
// to `tries` tries in all; its last try's bytes wait for SaveTo. Returns
// whether that try brought the whole photo.
bool TakePhoto(FileDownloads& downloads, size_t i, int tries = kPhotoTries);

}  // namespace qz::album
