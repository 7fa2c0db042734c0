#pragma once
// Keeps the requests to the service's signed-in interface at or below a
// number a second, over any second of the run, so that a backup never looks
// like an attack on the account it reads.

#include <chrono>
#include <deque>
#include <functional>

namespace qz {

class Pacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Waits until one more request keeps every second at `perSecond` requests
  // or fewer, then counts it as sent. False, without counting, when
  // `cancelled` turns true while waiting.
  bool Wait(int perSecond, const std::function<bool()>& cancelled);

  // The send times counted, oldest first (at most the last second's).
  const std::deque<Clock::time_point>& Sent() const { return sent_; }

 private:
  std::deque<Clock::time_point> sent_;
};

// Sleeps `total`, in slices short enough that `cancelled` ends it within
// about a tenth of a second; false when it did.
bool SleepUnlessCancelled(std::chrono::milliseconds total, const std::function<bool()>& cancelled);

}  // namespace qz
