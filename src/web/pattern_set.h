#pragma once
// Many byte patterns searched at once in one pass over a text (an automaton
// over the patterns' prefixes): after each byte the state tells which
// patterns end there. Build time and memory grow with the patterns' total
// length (one small node per distinct prefix, children kept as lists), a
// search with the text's length and the occurrences found.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qz::text {

class PatternSet {
 public:
  static constexpr int kStart = 0;  // the state before any byte

  // Empty patterns are left out; equal patterns count once (the first).
  explicit PatternSet(const std::vector<std::string_view>& patterns);

  int Step(int state, unsigned char c) const;
  // The longest pattern that ends at `state`, as an end (-1 when none);
  // Shorter(end) is the next shorter one that ends there too (-1 when none).
  int LongestEnd(int state) const;
  int Shorter(int end) const { return nodes_[static_cast<size_t>(end)].shorter; }
  // The pattern of an end: its index in the constructor's list.
  int Pattern(int end) const { return nodes_[static_cast<size_t>(end)].pattern; }
  size_t Length(int pattern) const { return lengths_[static_cast<size_t>(pattern)]; }

 private:
  struct Node {
    std::int32_t child = -1;    // first child
    std::int32_t sibling = -1;  // next child of the same parent
    std::int32_t fail = kStart;
    std::int32_t shorter = -1;  // the nearest proper suffix where a pattern ends
    std::int32_t pattern = -1;  // the pattern that ends exactly here
    unsigned char byte = 0;     // the byte leading here from the parent
  };
  int Child(int state, unsigned char c) const;

  std::vector<Node> nodes_;
  std::array<std::int32_t, 256> fromStart_{};  // the start state's moves, kept whole: it is left most often
  std::vector<size_t> lengths_;
};

}  // namespace qz::text
