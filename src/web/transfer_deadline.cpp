#include "web/transfer_deadline.h"

#include <algorithm>
#include <limits>

namespace qz {

long long AllowedTransferMs(long floorSeconds, long long announcedBytes, long long receivedBytes) {
  const long long floorMs = static_cast<long long>(std::max(0L, floorSeconds)) * 1000;
  const long long size = std::max({0LL, announcedBytes, receivedBytes});
  // Whole seconds and the rest apart: a Content-Length near the largest
  // number it can hold must not overflow into a negative bound.
  const long long wholeSeconds = size / kFloorRateBytes;
  if (wholeSeconds > std::numeric_limits<long long>::max() / 1000 - 1) return std::numeric_limits<long long>::max();
  const long long sizeMs = wholeSeconds * 1000 + (size % kFloorRateBytes) * 1000 / kFloorRateBytes;
  return std::max(floorMs, sizeMs);
}

bool TransferDeadline::Passed(Clock::time_point now, long long announcedBytes, long long receivedBytes) const {
  if (!start_) return false;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - *start_).count();
  return elapsed > AllowedTransferMs(floorSeconds_, announcedBytes, receivedBytes);
}

}  // namespace qz
