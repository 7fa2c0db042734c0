/*
 * Limits the request rate with a sliding one-second window. Pacer::Wait keeps the send times of
 * the last second and sleeps, through SleepUnlessCancelled, until the oldest of them leaves the
 * window.
 */
#include "session/pacer.h"

#include <algorithm>
#include <thread>

namespace qz {

bool SleepUnlessCancelled(std::chrono::milliseconds total, const std::function<bool()>& cancelled) {
  const auto end = Pacer::Clock::now() + total;
  for (;;) {
    if (cancelled && cancelled()) return false;
    const auto now = Pacer::Clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<Pacer::Clock::duration>(end - now, std::chrono::milliseconds(50)));
  }
}

bool Pacer::Wait(int perSecond, const std::function<bool()>& cancelled) {
  const auto window = std::chrono::seconds(1);
  // A rate of zero or below still lets one request a second through.
  const size_t allowed = static_cast<size_t>(std::max(1, perSecond));
  for (;;) {
    const auto now = Clock::now();
    while (!sent_.empty() && now - sent_.front() >= window) sent_.pop_front();
    if (sent_.size() < allowed) {
      sent_.push_back(now);
      return true;
    }
    // The oldest request of the last second leaves the window first.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(sent_.front() + window - now) +
                      std::chrono::milliseconds(1);
    // The added millisecond makes up for the sub-millisecond part the cast drops, so the wake
    // comes after the oldest time has left.
    if (!SleepUnlessCancelled(wait, cancelled)) return false;
  }
}

}  // namespace qz
