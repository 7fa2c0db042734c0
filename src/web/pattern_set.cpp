/*
 * Finds many byte patterns in one pass over a text. The constructor builds a trie of every
 * pattern's prefixes, then adds suffix links breadth first. Step moves one state per text byte and
 * falls back along those links when no child matches. After each byte, LongestEnd and the
 * `shorter` chain list every pattern that ends at that position.
 */
#include "web/pattern_set.h"

#include <deque>

namespace qz::text {

// The start state uses one table lookup; any other state walks its singly linked child list; -1
// means no edge for this byte.
int PatternSet::Child(int state, unsigned char c) const {
  if (state == kStart) return fromStart_[c];
  for (int k = nodes_[static_cast<size_t>(state)].child; k >= 0; k = nodes_[static_cast<size_t>(k)].sibling)
    if (nodes_[static_cast<size_t>(k)].byte == c) return k;
  return -1;
}

// Node 0 is the start state; lengths_ keeps one entry per listed pattern, 0 for an empty one, so
// Length matches Pattern's index.
PatternSet::PatternSet(const std::vector<std::string_view>& patterns) {
  fromStart_.fill(-1);
  nodes_.emplace_back();
  lengths_.resize(patterns.size(), 0);
  for (size_t p = 0; p < patterns.size(); ++p) {
    lengths_[p] = patterns[p].size();
    if (patterns[p].empty()) continue;
    int state = kStart;
    for (const char ch : patterns[p]) {
      const unsigned char c = static_cast<unsigned char>(ch);
      int next = Child(state, c);
      if (next < 0) {
        next = static_cast<int>(nodes_.size());
        Node node;
        node.byte = c;
        if (state == kStart) {
          fromStart_[c] = next;
        } else {
          node.sibling = nodes_[static_cast<size_t>(state)].child;
          nodes_[static_cast<size_t>(state)].child = next;
        }
        nodes_.push_back(node);
      }
      state = next;
    }
    // A pattern equal to an earlier one reaches the same node and leaves the first index in place.
    if (nodes_[static_cast<size_t>(state)].pattern < 0)
      nodes_[static_cast<size_t>(state)].pattern = static_cast<int>(p);
  }
  // Breadth first: a state's suffix link is known before its children's.
  std::deque<int> queue;
  for (const int child : fromStart_)
    if (child >= 0) queue.push_back(child);
  while (!queue.empty()) {
    const int state = queue.front();
    queue.pop_front();
    const Node& node = nodes_[static_cast<size_t>(state)];
    // The start state never holds a pattern, so each child of the start keeps its fail at kStart
    // and gets `shorter` -1.
    const int suffix = node.fail;
    nodes_[static_cast<size_t>(state)].shorter =
        nodes_[static_cast<size_t>(suffix)].pattern >= 0 ? suffix : nodes_[static_cast<size_t>(suffix)].shorter;
    for (int k = nodes_[static_cast<size_t>(state)].child; k >= 0; k = nodes_[static_cast<size_t>(k)].sibling) {
      // A child's suffix is the parent's suffix followed by the child's byte: with "he" and "she",
      // the fail of "she" is Step("h", 'e'), which is "he".
      nodes_[static_cast<size_t>(k)].fail = Step(suffix, nodes_[static_cast<size_t>(k)].byte);
      queue.push_back(k);
    }
  }
}

// Each fail link leads to a strictly shorter prefix, so the loop ends at a match or at kStart.
int PatternSet::Step(int state, unsigned char c) const {
  for (;;) {
    const int child = Child(state, c);
    if (child >= 0) return child;
    if (state == kStart) return kStart;
    state = nodes_[static_cast<size_t>(state)].fail;
  }
}

// Example with "he" and "she": the state "she" gives itself, and Shorter then gives "he".
int PatternSet::LongestEnd(int state) const {
  const Node& node = nodes_[static_cast<size_t>(state)];
  return node.pattern >= 0 ? state : node.shorter;
}

}  // namespace qz::text
