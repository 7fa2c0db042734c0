#include "blog/picture_links.h"

#include <vector>

#include "web/text_ops.h"

namespace qz::blog {

namespace {

// A page cannot be fetched larger than the HTTP client's cap; a rewrite that
// grows past it is runaway growth, not a page.
constexpr size_t kMaxRewrittenPageBytes = 64u << 20;

// The text still to scan, kept reversed so that putting bytes back in front
// of it (the local name, and the bytes before it that may start a new
// occurrence) costs only what is put back.
class PendingText {
 public:
  explicit PendingText(std::string_view text) : reversed_(text.rbegin(), text.rend()) {}
  bool empty() const { return reversed_.empty(); }
  size_t size() const { return reversed_.size(); }
  char Front() const { return reversed_.back(); }
  bool StartsWith(std::string_view s) const {
    if (s.size() > reversed_.size()) return false;
    for (size_t k = 0; k < s.size(); ++k)
      if (reversed_[reversed_.size() - 1 - k] != s[k]) return false;
    return true;
  }
  void Drop(size_t n) { reversed_.resize(reversed_.size() - n); }
  void PutBack(std::string_view s) { reversed_.append(s.rbegin(), s.rend()); }
  char Take() {
    const char c = reversed_.back();
    reversed_.pop_back();
    return c;
  }

 private:
  std::string reversed_;
};

// The text already scanned, with the start of every character remembered so
// that whole characters can be handed back to the scan.
class ScannedText {
 public:
  explicit ScannedText(size_t capacity) {
    text_.reserve(capacity);
    starts_.reserve(capacity);
  }
  size_t size() const { return text_.size(); }
  void Append(char c, bool characterStart) {
    text_.push_back(c);
    starts_.push_back(characterStart);
  }
  // Moves the characters that start at or after `from` back to the scan.
  void GiveBack(size_t from, PendingText& pending) {
    size_t cut = text_.size();
    while (cut > 0) {
      size_t start = cut - 1;
      while (start > 0 && !starts_[start]) --start;
      if (start < from) break;
      cut = start;
    }
    pending.PutBack(std::string_view(text_).substr(cut));
    text_.resize(cut);
    starts_.resize(cut);
  }
  std::string Release() { return std::move(text_); }

 private:
  std::string text_;
  std::vector<bool> starts_;
};

}  // namespace

PictureLinkResult PointPageAtPicture(std::string_view page, std::string_view address, std::string_view localName) {
  PictureLinkResult result;
  result.page = std::string(page);
  if (address.empty() || text::find(localName, address) != -1) {
    // Every round would find the address again. The loop is skipped; only a
    // page that holds the address at all would have looped.
    result.endless = text::find(page, address) != -1;
    return result;
  }

  // Scanning from the start, character by character, finds the same first
  // occurrence as a search from the start. After a replacement at p the text
  // before p is unchanged and held no occurrence, so the next one starts at
  // p - (length of the address - 1) or later: only the characters from there
  // on are scanned again, together with the local name.
  const size_t maxRounds = page.size() + 1;
  PendingText pending(page);
  ScannedText scanned(page.size());
  size_t rounds = 0;
  while (!pending.empty()) {
    if (pending.StartsWith(address)) {
      if (++rounds > maxRounds ||
          scanned.size() + pending.size() - address.size() + localName.size() > kMaxRewrittenPageBytes) {
        result.endless = true;
        return result;
      }
      pending.Drop(address.size());
      pending.PutBack(localName);
      const size_t at = scanned.size();
      scanned.GiveBack(at >= address.size() - 1 ? at - (address.size() - 1) : 0, pending);
      continue;
    }
    const bool twoBytes = text::isLeadByte(static_cast<unsigned char>(pending.Front())) && pending.size() >= 2;
    scanned.Append(pending.Take(), true);
    if (twoBytes) scanned.Append(pending.Take(), false);
  }
  result.page = scanned.Release();
  result.replacements = static_cast<int>(rounds);
  return result;
}

}  // namespace qz::blog
