#include "blog/page_links.h"

#include <algorithm>
#include <optional>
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

std::string Reversed(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

struct Occurrence {
  size_t start;
  int pattern;
};

}  // namespace

std::optional<PictureLinkResult> PointPageAtPicturesInOnePass(std::string_view page,
                                                              const std::vector<PictureLink>& links) {
  // Each distinct address with the first picture that has it: the later ones
  // find it gone.
  std::vector<std::string_view> addresses;
  std::vector<std::string_view> names;
  std::unordered_map<std::string_view, size_t> seen;
  bool emptyAddress = false;
  for (const PictureLink& link : links) {
    if (link.address.empty()) {
      emptyAddress = true;  // never rewrites a page
      continue;
    }
    // An empty name would join the text around it, which may form an address.
    if (link.localName.empty()) return std::nullopt;
    if (!WholeCharacters(link.address) || !WholeCharacters(link.localName)) return std::nullopt;
    if (!seen.try_emplace(link.address, addresses.size()).second) continue;
    addresses.push_back(link.address);
    names.push_back(link.localName);
  }
  PictureLinkResult result;
  // An empty address occurs everywhere: its loop could not end on any page.
  result.endless = emptyAddress && !page.empty();
  if (addresses.empty()) {
    result.page = std::string(page);
    return result;
  }

  // No address may touch a local name: inside it, across its start or its
  // end, or around it.
  const text::PatternSet forward(addresses);
  std::vector<std::string> reversedAddresses;
  for (std::string_view a : addresses) reversedAddresses.push_back(Reversed(a));
  const text::PatternSet backward(std::vector<std::string_view>(reversedAddresses.begin(), reversedAddresses.end()));
  for (std::string_view name : names) {
    if (forward.AnyIn(name) || forward.Run(name) != text::PatternSet::kStart) return std::nullopt;
    if (backward.Run(Reversed(name)) != text::PatternSet::kStart) return std::nullopt;
  }
  const text::PatternSet nameSet(names);
  for (std::string_view a : addresses)
    if (a.size() > 2 && nameSet.AnyIn(a.substr(1, a.size() - 2))) return std::nullopt;

  // The occurrences on the page that start on a character boundary; those of
  // different addresses must not overlap.
  std::vector<bool> boundary(page.size() + 1, false);
  for (size_t i = 0; i < page.size(); i += text::isLeadByte(static_cast<unsigned char>(page[i])) ? 2 : 1)
    boundary[i] = true;
  std::vector<Occurrence> found;
  int state = text::PatternSet::kStart;
  for (size_t i = 0; i < page.size(); ++i) {
    state = forward.Step(state, static_cast<unsigned char>(page[i]));
    const int longest = forward.Longest(state);
    if (longest < 0) continue;
    if (forward.SeveralEnd(state)) return std::nullopt;  // one address ends inside another
    const size_t start = i + 1 - forward.Length(longest);
    if (boundary[start]) found.push_back({start, longest});
  }
  // In order of their ends: the latest end so far, and the latest end of
  // any other address than that one's.
  struct Reach {
    int pattern = -1;
    size_t end = 0;
  } latest, latestOther;
  for (const Occurrence& o : found) {
    const Reach& other = latest.pattern != o.pattern ? latest : latestOther;
    if (other.pattern >= 0 && other.end > o.start) return std::nullopt;
    if (latest.pattern != o.pattern) latestOther = latest;
    latest = {o.pattern, o.start + forward.Length(o.pattern)};
  }

  // Each address replaced from the left, an occurrence that overlaps the one
  // replaced before it being gone with it.
  std::string out;
  size_t at = 0;
  int rounds = 0;
  for (const Occurrence& o : found) {
    if (o.start < at) continue;
    out.append(page.substr(at, o.start - at));
    out.append(names[static_cast<size_t>(o.pattern)]);
    at = o.start + forward.Length(o.pattern);
    ++rounds;
    if (out.size() > kMaxPageBytes) return std::nullopt;
  }
  out.append(page.substr(at));
  if (out.size() > kMaxPageBytes) return std::nullopt;
  result.page = std::move(out);
  result.replacements = rounds;
  return result;
}

PictureLinkResult PointPageAtPicturesInTurn(std::string_view page, const std::vector<PictureLink>& links) {
  PictureLinkResult all;
  all.page = std::string(page);
  for (const PictureLink& link : links) {
    PictureLinkResult one = PointPageAtPicture(all.page, link.address, link.localName);
    all.replacements += one.replacements;
    all.endless = all.endless || one.endless;
    if (one.replacements > 0) all.page = std::move(one.page);
  }
  return all;
}

PictureLinkResult PointPageAtPictures(std::string_view page, const std::vector<PictureLink>& links) {
  if (std::optional<PictureLinkResult> fast = PointPageAtPicturesInOnePass(page, links)) return std::move(*fast);
  return PointPageAtPicturesInTurn(page, links);
}

}  // namespace qz::blog
