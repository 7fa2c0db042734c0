#pragma once
// The one regular-expression object of the program: Perl syntax over 8-bit
// text, case-sensitive, where `.` also matches line breaks. Each search first
// compiles its pattern; a pattern that fails to compile leaves the previous one
// in force.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct SearchResult {
  size_t offset = 0;  // 0-based byte offset of the whole match in the searched text
  size_t length = 0;
};

using SearchResults = std::vector<SearchResult>;

class RegexObject {
 public:
  RegexObject();
  ~RegexObject();
  RegexObject(const RegexObject&) = delete;
  RegexObject& operator=(const RegexObject&) = delete;

  // Returns whether the pattern compiled; the result is informational only.
  bool Compile(std::string_view pattern);
  // All non-overlapping matches, in text order; each search resumes at the end
  // of the previous match. Empty when nothing was ever compiled.
  SearchResults SearchAll(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole match copied out of `text`, which must be the text that was searched.
std::string MatchText(const SearchResult& result, std::string_view text);

}  // namespace qz
