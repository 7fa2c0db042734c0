#include "web/pattern_set.h"

#include <deque>

namespace qz::text {

namespace {

std::uint64_t Key(int state, unsigned char c) { return static_cast<std::uint64_t>(state) << 8 | c; }

}  // namespace

PatternSet::PatternSet(const std::vector<std::string_view>& patterns) {
  fail_.push_back(kStart);
  ends_.push_back(-1);
  more_.push_back(-1);
  lengths_.resize(patterns.size(), 0);
  for (size_t p = 0; p < patterns.size(); ++p) {
    lengths_[p] = patterns[p].size();
    if (patterns[p].empty()) continue;
    int state = kStart;
    for (const char ch : patterns[p]) {
      const auto [it, added] =
          children_.try_emplace(Key(state, static_cast<unsigned char>(ch)), static_cast<int>(ends_.size()));
      if (added) {
        fail_.push_back(kStart);
        ends_.push_back(-1);
        more_.push_back(-1);
      }
      state = it->second;
    }
    if (ends_[static_cast<size_t>(state)] < 0) ends_[static_cast<size_t>(state)] = static_cast<int>(p);
  }
  // Breadth first: a state's suffix link is known before its children's.
  std::vector<std::vector<std::pair<unsigned char, int>>> edges(ends_.size());
  for (const auto& [key, child] : children_)
    edges[static_cast<size_t>(key >> 8)].emplace_back(static_cast<unsigned char>(key & 0xFF), child);
  std::deque<int> queue;
  for (const auto& [c, child] : edges[kStart]) queue.push_back(child);
  while (!queue.empty()) {
    const int state = queue.front();
    queue.pop_front();
    const int suffix = fail_[static_cast<size_t>(state)];
    more_[static_cast<size_t>(state)] =
        ends_[static_cast<size_t>(suffix)] >= 0 ? suffix : more_[static_cast<size_t>(suffix)];
    for (const auto& [c, child] : edges[static_cast<size_t>(state)]) {
      fail_[static_cast<size_t>(child)] = Step(suffix, c);
      queue.push_back(child);
    }
  }
}

int PatternSet::Child(int state, unsigned char c) const {
  const auto it = children_.find(Key(state, c));
  return it == children_.end() ? -1 : it->second;
}

int PatternSet::Step(int state, unsigned char c) const {
  for (;;) {
    const int child = Child(state, c);
    if (child >= 0) return child;
    if (state == kStart) return kStart;
    state = fail_[static_cast<size_t>(state)];
  }
}

int PatternSet::Run(std::string_view text) const {
  int state = kStart;
  for (const char c : text) state = Step(state, static_cast<unsigned char>(c));
  return state;
}

int PatternSet::Longest(int state) const {
  const int here = ends_[static_cast<size_t>(state)];
  if (here >= 0) return here;
  const int more = more_[static_cast<size_t>(state)];
  return more >= 0 ? ends_[static_cast<size_t>(more)] : -1;
}

bool PatternSet::SeveralEnd(int state) const {
  const int more = more_[static_cast<size_t>(state)];
  if (ends_[static_cast<size_t>(state)] >= 0) return more >= 0;
  return more >= 0 && more_[static_cast<size_t>(more)] >= 0;
}

bool PatternSet::AnyIn(std::string_view text) const {
  int state = kStart;
  for (const char c : text) {
    state = Step(state, static_cast<unsigned char>(c));
    if (ends_[static_cast<size_t>(state)] >= 0 || more_[static_cast<size_t>(state)] >= 0) return true;
  }
  return false;
}

}  // namespace qz::text
