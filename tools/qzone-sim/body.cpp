/*
 * Implements Body as a list of segments, each holding either literal bytes or a window into a
 * stream that media_bytes.h generates from a seed path. size sums the segment lengths, read walks
 * the segments to serve any byte range, and insert_byte and append edit the list without producing
 * generated bytes. The functions shown here never add a segment of length zero.
 */
#include "body.h"

#include "media_bytes.h"

#include <algorithm>
#include <stdexcept>

namespace qzsim {

Body Body::text(std::string bytes) {
  Body b;
  if (!bytes.empty()) {
    const std::uint64_t n = bytes.size();
    b.segments_.push_back(Segment{std::move(bytes), {}, 0, n, 0});
  }
  return b;
}

Body Body::generated(std::string seed_path, std::uint64_t size) {
  Body b;
  // whole equals size and first is 0, so the segment covers the full media file.
  if (size > 0) b.segments_.push_back(Segment{{}, std::move(seed_path), 0, size, size});
  return b;
}

Body Body::noise(std::string seed, std::uint64_t size) {
  Body b;
  if (size > 0) b.segments_.push_back(Segment{{}, std::move(seed), 0, size, 0});
  return b;
}

std::uint64_t Body::size() const {
  std::uint64_t n = 0;
  for (const Segment &s : segments_) n += s.length;
  return n;
}

void Body::read(std::uint64_t offset, char *out, std::size_t n) const {
  for (const Segment &s : segments_) {
    if (n == 0) return;
    // Skips segments wholly before the range; e.g. with lengths 10 and 5, offset 12 skips the
    // first and reads from offset 2 of the second.
    if (offset >= s.length) {
      offset -= s.length;
      continue;
    }
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, s.length - offset));
    // An empty seed path marks literal bytes and whole 0 marks noise; both generators get the
    // stream position first + offset.
    if (s.seed_path.empty()) std::copy_n(s.literal.data() + offset, take, out);
    else if (s.whole == 0) fill_noise_bytes(s.seed_path, s.first + offset, out, take);
    else fill_media_bytes(s.seed_path, s.whole, s.first + offset, out, take);
    out += take;
    n -= take;
    offset = 0;
  }
  // A range that runs past the last segment throws after the bytes that exist have been copied.
  if (n != 0) throw std::out_of_range("read past the end of a body");
}

std::string Body::to_string() const {
  std::string out(size(), '\0');
  read(0, out.data(), out.size());
  return out;
}

Body::Segment Body::slice(const Segment &s, std::uint64_t from, std::uint64_t length) {
  // A generated slice keeps its seed and whole size and only shifts first, so it yields the same
  // bytes as before the split.
  if (s.seed_path.empty()) return Segment{s.literal.substr(from, length), {}, 0, length, 0};
  return Segment{{}, s.seed_path, s.first + from, length, s.whole};
}

void Body::insert_byte(std::uint64_t pos, char byte) {
  const Segment inserted{std::string(1, byte), {}, 0, 1, 0};
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment s = segments_[i];
    // A pos equal to a segment's length stops in that segment and inserts at its end. For example,
    // a single segment of 10 with pos 4 becomes parts of 4, 1 and 6 bytes.
    if (pos > s.length) {
      pos -= s.length;
      continue;
    }
    std::vector<Segment> parts;
    if (pos > 0) parts.push_back(slice(s, 0, pos));
    parts.push_back(inserted);
    if (pos < s.length) parts.push_back(slice(s, pos, s.length - pos));
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(i));
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(), parts.end());
    return;
  }
  // Reached only when the body is empty or pos lies past every segment, so the byte goes at the
  // end.
  segments_.push_back(inserted);
}

void Body::append(const std::string &bytes) {
  if (!bytes.empty()) segments_.push_back(Segment{bytes, {}, 0, bytes.size(), 0});
}

}  // namespace qzsim
