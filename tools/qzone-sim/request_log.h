#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace qzsim {

// The targets (path and query) of the requests received, in order of arrival, so that
// tests can check which requests a client made.
class RequestLog {
 public:
  void add(std::string target) {
    std::lock_guard lock(mutex_);
    targets_.push_back(std::move(target));
  }

  void clear() {
    std::lock_guard lock(mutex_);
    targets_.clear();
  }

  // One target per line.
  std::string text() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const std::string &t : targets_) out += t + "\n";
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
};

}  // namespace qzsim
