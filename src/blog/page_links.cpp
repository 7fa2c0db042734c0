#include "blog/page_links.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "web/pattern_set.h"
#include "web/text_ops.h"

namespace qz::blog {

namespace {

// The same bound as one picture's rewrite: past it the page is runaway growth.
constexpr size_t kMaxPageBytes = 64u << 20;

// Whether `s` read from its start ends on a character boundary: then an
// occurrence that starts on a boundary of the page also ends on one, and a
// replacement leaves the boundaries after it where they were.
bool WholeCharacters(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) i += text::isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
  return i == s.size();
}

// Every local name of a page, seen as one family: a common start, a middle
// over a few bytes (the pictures' numbers), a common end. An address that can
// overlap no word of the family can overlap none of the names.
class NameFamily {
 public:
  explicit NameFamily(const std::vector<std::string_view>& names) {
    if (names.empty()) return;
    size_t shortest = names.front().size();
    for (std::string_view n : names) shortest = std::min(shortest, n.size());
    size_t start = 0;
    while (start < shortest && std::all_of(names.begin(), names.end(),
                                           [&](std::string_view n) { return n[start] == names.front()[start]; }))
      ++start;
    size_t end = 0;
    while (start + end < shortest && std::all_of(names.begin(), names.end(), [&](std::string_view n) {
             return n[n.size() - 1 - end] == names.front()[names.front().size() - 1 - end];
           }))
      ++end;
    start_ = names.front().substr(0, start);
    end_ = names.front().substr(names.front().size() - end);
    for (std::string_view n : names)
      for (const char c : n.substr(start, n.size() - start - end)) middle_[static_cast<unsigned char>(c)] = true;
    mark_.assign(States(), 0);
  }

  // Whether `address` could overlap a name in any way: inside it, holding it,
  // or across its start or its end.
  bool MayTouch(std::string_view address) {
    if (mark_.empty() || address.empty()) return false;
    // From every place in a word: the address inside a word (still alive at
    // its end) or a start of the address that ends a word.
    current_.clear();
    for (int s = 0; s < States(); ++s) current_.push_back(s);
    for (const char c : address) {
      StepAll(static_cast<unsigned char>(c), false);
      if (std::find(current_.begin(), current_.end(), Accept()) != current_.end()) return true;
      if (current_.empty()) break;
    }
    if (!current_.empty()) return true;
    // From the start of a word at every byte of the address: a word inside
    // the address, or an end of the address that starts a word.
    for (const char c : address) {
      StepAll(static_cast<unsigned char>(c), true);
      if (std::find(current_.begin(), current_.end(), Accept()) != current_.end()) return true;
    }
    return !current_.empty();
  }

 private:
  // States: 0 .. |start| - 1 inside the start, |start| the middle, then the
  // places inside the end, the last one the end of a word.
  int Middle() const { return static_cast<int>(start_.size()); }
  int EndAt(size_t i) const { return Middle() + 1 + static_cast<int>(i); }
  int Accept() const { return EndAt(end_.size()); }
  int States() const { return Accept() + 1; }

  void Add(std::vector<int>& to, int s) {
    if (mark_[static_cast<size_t>(s)] == generation_) return;
    mark_[static_cast<size_t>(s)] = generation_;
    to.push_back(s);
    if (s == Middle()) Add(to, EndAt(0));  // the middle may be empty
  }

  void StepAll(unsigned char c, bool fromWordStart) {
    ++generation_;
    next_.clear();
    if (fromWordStart) {
      const int first = 0;
      if (std::find(current_.begin(), current_.end(), first) == current_.end()) current_.push_back(first);
      if (first == Middle() && std::find(current_.begin(), current_.end(), EndAt(0)) == current_.end())
        current_.push_back(EndAt(0));
    }
    for (const int s : current_) {
      if (s < Middle()) {
        if (start_[static_cast<size_t>(s)] == static_cast<char>(c)) Add(next_, s + 1);
      } else if (s == Middle()) {
        if (middle_[c]) Add(next_, s);
      } else if (s < Accept()) {
        const size_t i = static_cast<size_t>(s - Middle() - 1);
        if (end_[i] == static_cast<char>(c)) Add(next_, s + 1);
      }
    }
    current_.swap(next_);
  }

  std::string_view start_, end_;
  bool middle_[256] = {};
  std::vector<unsigned> mark_;
  unsigned generation_ = 0;
  std::vector<int> current_, next_;
};

struct Occurrence {
  size_t start;
  int pattern;
};

// One picture of a batch: its address's pattern and its local name.
struct BatchPicture {
  int pattern;
  std::string_view name;
};

// The pictures of `batch` applied to `page` in one pass, or false when the
// occurrences on the page are too many to list (then the caller applies
// them one by one).
bool ApplyBatch(std::string& page, const std::vector<PictureLink>& links, const std::vector<size_t>& batch,
                int& replacements) {
  std::unordered_map<std::string_view, int> patternOf;
  std::vector<std::string_view> patterns;
  std::vector<BatchPicture> pictures;
  for (const size_t k : batch) {
    const auto [it, added] = patternOf.try_emplace(links[k].address, static_cast<int>(patterns.size()));
    if (added) patterns.push_back(links[k].address);
    pictures.push_back({it->second, links[k].localName});
  }
  const text::PatternSet set(patterns);

  // Every occurrence that starts on a character boundary, by pattern and
  // then from the left.
  std::vector<Occurrence> found;
  const size_t maxFound = 4 * page.size() + 1024;
  size_t nextBoundary = 0;
  std::vector<bool> boundary(page.size() + 1, false);
  int state = text::PatternSet::kStart;
  for (size_t i = 0; i < page.size(); ++i) {
    if (i == nextBoundary) {
      boundary[i] = true;
      nextBoundary += text::isLeadByte(static_cast<unsigned char>(page[i])) ? 2 : 1;
    }
    state = set.Step(state, static_cast<unsigned char>(page[i]));
    for (int end = set.LongestEnd(state); end >= 0; end = set.Shorter(end)) {
      const int p = set.Pattern(end);
      const size_t start = i + 1 - set.Length(p);
      if (!boundary[start]) continue;
      if (found.size() >= maxFound) return false;
      found.push_back({start, p});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Occurrence& a, const Occurrence& b) { return a.pattern < b.pattern; });
  std::vector<size_t> firstOf(patterns.size() + 1, found.size());
  for (size_t i = found.size(); i-- > 0;) firstOf[static_cast<size_t>(found[i].pattern)] = i;
  for (size_t p = patterns.size(); p-- > 0;) firstOf[p] = std::min(firstOf[p], firstOf[p + 1]);

  // The pictures in turn, each taking from the left the occurrences of its
  // address that no earlier picture took a byte of. An address whose loop
  // ran has none left for a later picture with the same address; one whose
  // loop could not end left its occurrences to the next.
  struct Taken {
    size_t end;
    std::string_view name;
  };
  std::map<size_t, Taken> taken;  // by start
  std::vector<bool> done(patterns.size(), false);
  size_t size = page.size();
  std::vector<size_t> mine;
  for (const BatchPicture& picture : pictures) {
    const size_t p = static_cast<size_t>(picture.pattern);
    if (done[p]) continue;
    const size_t length = patterns[p].size();
    mine.clear();
    size_t reached = 0;
    for (size_t i = firstOf[p]; i < firstOf[p + 1]; ++i) {
      const size_t start = found[i].start;
      if (start < reached) continue;
      const auto after = taken.lower_bound(start);
      if (after != taken.end() && after->first < start + length) continue;
      if (after != taken.begin() && std::prev(after)->second.end > start) continue;
      mine.push_back(start);
      reached = start + length;
    }
    if (mine.empty()) continue;
    // The loop's bound: the page may not grow past kMaxPageBytes at any round.
    const size_t n = mine.size();
    const size_t grown =
        picture.name.size() >= length ? size + n * (picture.name.size() - length) : size - length + picture.name.size();
    if (grown > kMaxPageBytes) continue;
    for (const size_t start : mine) taken.emplace(start, Taken{start + length, picture.name});
    size = size + n * picture.name.size() - n * length;
    replacements += static_cast<int>(n);
    done[p] = true;
  }
  if (taken.empty()) return true;
  std::string out;
  out.reserve(size);
  size_t at = 0;
  for (const auto& [start, t] : taken) {
    out.append(page, at, start - at);
    out.append(t.name);
    at = t.end;
  }
  out.append(page, at);
  page = std::move(out);
  return true;
}

}  // namespace

PageLinksResult PointPageAtPicturesInTurn(std::string_view page, const std::vector<PictureLink>& links) {
  PageLinksResult all;
  all.page = std::string(page);
  for (const PictureLink& link : links) {
    PictureLinkResult one = PointPageAtPicture(all.page, link.address, link.localName);
    ++all.passes;
    all.replacements += one.replacements;
    if (one.replacements > 0) all.page = std::move(one.page);
  }
  return all;
}

PageLinksResult PointPageAtPictures(std::string_view page, const std::vector<PictureLink>& links) {
  PageLinksResult result;
  result.page = std::string(page);
  // The pictures that may rewrite a page: an empty address, or one inside its
  // own name, never does.
  std::vector<size_t> active;
  std::vector<std::string_view> names;
  for (size_t k = 0; k < links.size(); ++k) {
    const PictureLink& link = links[k];
    if (link.address.empty() || text::find(link.localName, link.address) != -1) continue;
    active.push_back(k);
    names.push_back(link.localName);
  }
  NameFamily family(names);
  // Runs of pictures that may go together, cut by those that must go alone.
  std::vector<size_t> batch;
  auto flush = [&] {
    if (batch.empty()) return;
    ++result.passes;
    if (!ApplyBatch(result.page, links, batch, result.replacements)) {
      const PageLinksResult one = PointPageAtPicturesInTurn(result.page, [&] {
        std::vector<PictureLink> some;
        for (const size_t k : batch) some.push_back(links[k]);
        return some;
      }());
      result.page = one.page;
      result.replacements += one.replacements;
      result.passes += one.passes;
    }
    batch.clear();
  };
  for (const size_t k : active) {
    const PictureLink& link = links[k];
    // An empty name would join the text around it, which may form an address.
    const bool alone = link.localName.empty() || !WholeCharacters(link.address) || !WholeCharacters(link.localName) ||
                       family.MayTouch(link.address);
    if (!alone) {
      batch.push_back(k);
      continue;
    }
    flush();
    PictureLinkResult one = PointPageAtPicture(result.page, link.address, link.localName);
    ++result.passes;
    result.replacements += one.replacements;
    if (one.replacements > 0) result.page = std::move(one.page);
  }
  flush();
  return result;
}

}  // namespace qz::blog
