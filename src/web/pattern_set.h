#pragma once
// Many byte patterns searched at once in one pass over a text (an automaton
// over the patterns' prefixes): after each byte the state tells which
// patterns end there and how much of the text's end could still grow into a
// pattern. Build time and memory grow with the patterns' total length, a
// search with the text's length.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qz::text {

class PatternSet {
 public:
  static constexpr int kStart = 0;  // the state before any byte

  // Empty patterns are left out; equal patterns count once (the first).
  explicit PatternSet(const std::vector<std::string_view>& patterns);

  int Step(int state, unsigned char c) const;
  // The state after all of `text`, from the start state.
  int Run(std::string_view text) const;
  // The longest pattern that ends at `state` (its index in the constructor's
  // list), -1 when none.
  int Longest(int state) const;
  // Whether two or more patterns end at `state`.
  bool SeveralEnd(int state) const;
  // Whether some pattern occurs anywhere in `text`.
  bool AnyIn(std::string_view text) const;
  // The length of pattern `pattern`, to find where an occurrence starts.
  size_t Length(int pattern) const { return lengths_[static_cast<size_t>(pattern)]; }

 private:
  int Child(int state, unsigned char c) const;

  std::unordered_map<std::uint64_t, int> children_;  // state * 256 + byte
  std::vector<int> fail_;                            // the longest proper suffix that is a state
  std::vector<int> ends_;                            // pattern ending exactly here, else -1
  std::vector<int> more_;                            // the nearest suffix state where a pattern ends, else -1
  std::vector<size_t> lengths_;
};

}  // namespace qz::text
