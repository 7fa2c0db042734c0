#pragma once
// Waiting on a condition instead of sleeping a fixed time: the bound only
// keeps a failure from hanging the test, it is never a measure of speed.

#include <chrono>
#include <functional>

namespace qz::test {

// How long a test waits for something to happen before it fails: a child to
// start or end, a file to appear, a window event. Only a failure waits this
// long; an event that comes late on a busy machine is still an event, so the
// bound is generous rather than tight. Every wait of the tests uses it (or a
// multiple of it for a wait that spans several such events).
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

// Polls `done` until it holds (true) or `limit` has passed (false).
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);

}  // namespace qz::test
