#pragma once
// The time bound of one transfer. The stall limit alone lets a body that
// trickles in just above it run for as long as the size cap allows (a
// gigabyte at a few hundred bytes a second is weeks); this bound ends it.
//
// A transfer may take the floor (QZDL_TRANSFER_SECONDS, --transfer-seconds;
// a minute by default) or, when longer, the time its size takes at
// kFloorRateBytes a second. The size is the one the answer announced
// (Content-Length). While none is known (before the header block, or an
// answer that announces none) the bytes received so far stand in for it: a
// body of unknown size gets the floor, and past the floor only as long as it
// has averaged the floor rate. The bound is re-read at every progress step,
// so it grows the moment the header announces a size.

#include <chrono>
#include <optional>

namespace qz {

inline constexpr long long kFloorRateBytes = 8192;

// Milliseconds a transfer may take with a floor of `floorSeconds`, having
// announced `announcedBytes` (0 or less: nothing announced) and received
// `receivedBytes` so far.
long long AllowedTransferMs(long floorSeconds, long long announcedBytes, long long receivedBytes);

class TransferDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TransferDeadline(long floorSeconds) : floorSeconds_(floorSeconds) {}

  // The request went out. The clock starts at the first one: the time a
  // transfer waits for a free connection is not its own, the requests of
  // the redirects it follows are.
  void Start(Clock::time_point now) {
    if (!start_) start_ = now;
  }
  // Whether the transfer has used up its time at `now`; never before Start.
  bool Passed(Clock::time_point now, long long announcedBytes, long long receivedBytes) const;

 private:
  long floorSeconds_;
  std::optional<Clock::time_point> start_;
};

}  // namespace qz
