#pragma once
// Waiting on a condition instead of sleeping a fixed time: the bound only
// keeps a failure from hanging the test, it is never a measure of speed.

#include <chrono>
#include <functional>

namespace qz::test {

// Polls `done` until it holds (true) or `limit` has passed (false).
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace qz::test
