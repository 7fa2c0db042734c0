#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qzsim {

// Lets the waits of request threads (injected latency, dripping) end at once when the
// server shuts down, so that stopping never waits for a slow answer to finish.
class StopSignal {
 public:
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    cv_.notify_all();
  }

  // Waits `duration`; false when the server is stopping.
  template <class Rep, class Period>
  bool wait_for(std::chrono::duration<Rep, Period> duration) {
    std::unique_lock lock(mutex_);
    return !cv_.wait_for(lock, duration, [this] { return stopped_; });
  }

  bool stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stopped_ = false;
};

}  // namespace qzsim
