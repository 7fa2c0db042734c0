#include "media_bytes.h"

#include "media_image.h"

#include <algorithm>

namespace qzsim {
namespace {

constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;

// One output of a splitmix64 stream at position `block`: stateless, hence seekable.
std::uint64_t mix(std::uint64_t seed, std::uint64_t block) {
  std::uint64_t z = seed + (block + 1) * kGamma;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Bytes [offset, offset + n) of the stream of words mix(seed, 0), mix(seed, 1), …, each
// masked with `mask` and added `add` to, in little-endian byte order (spelled out, so
// every host gives the same bytes).
void fill_words(std::uint64_t seed, std::uint64_t offset, char *out, std::size_t n, std::uint64_t mask,
                std::uint64_t add) {
  std::size_t i = 0;
  while (i < n) {
    const std::uint64_t pos = offset + i;
    const std::uint64_t word = (mix(seed, pos / 8) & mask) + add;
    const std::size_t from = static_cast<std::size_t>(pos % 8);
    const std::size_t take = std::min<std::size_t>(8 - from, n - i);
    for (std::size_t k = 0; k < take; ++k) out[i + k] = static_cast<char>((word >> (8 * (from + k))) & 0xFF);
    i += take;
  }
}

// Bytes [offset, offset + n) of the filler of `parts`, which sits at `base` in the file.
void fill_filler(const JpegParts &parts, std::string_view path, std::uint64_t base, std::uint64_t offset, char *out,
                 std::size_t n) {
  if (parts.fill_bytes_only) {
    std::fill_n(out, n, '\xFF');
    return;
  }
  const auto &starts = parts.segment_starts;
  std::size_t seg =
      static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
  while (n > 0) {
    const std::uint64_t start = starts[seg];
    const std::uint64_t end = seg + 1 < starts.size() ? starts[seg + 1] : parts.filler;
    const std::uint64_t payload = end - start - 2;  // the length field counts itself
    const char header[4] = {'\xFF', '\xFE', static_cast<char>(payload >> 8), static_cast<char>(payload & 0xFF)};
    while (n > 0 && offset < start + 4) {
      *out++ = header[offset - start];
      ++offset;
      --n;
    }
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, end - offset));
    // Printable characters ('0' to 'o'): a tool that shows the comment shows text.
    fill_words(fnv1a64(path), base + offset, out, take, 0x3F3F3F3F3F3F3F3FULL, 0x3030303030303030ULL);
    out += take;
    offset += take;
    n -= take;
    ++seg;
  }
}

}  // namespace

void fill_noise_bytes(std::string_view seed_text, std::uint64_t offset, char *out, std::size_t n) {
  fill_words(fnv1a64(seed_text), offset, out, n, ~0ULL, 0);
}

void fill_media_bytes(std::string_view path, std::uint64_t size, std::uint64_t offset, char *out, std::size_t n) {
  const auto parts = jpeg_parts(path, size);
  if (!parts) {
    fill_noise_bytes(path, offset, out, n);
    return;
  }
  const std::uint64_t head = parts->head.size(), tail_at = head + parts->filler;
  auto copy = [&](std::uint64_t region_end, auto &&produce) {
    if (n == 0 || offset >= region_end) return;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, region_end - offset));
    produce(take);
    out += take;
    offset += take;
    n -= take;
  };
  copy(head, [&](std::size_t take) { std::copy_n(parts->head.data() + offset, take, out); });
  copy(tail_at, [&](std::size_t take) { fill_filler(*parts, path, head, offset - head, out, take); });
  copy(tail_at + parts->tail.size(),
       [&](std::size_t take) { std::copy_n(parts->tail.data() + (offset - tail_at), take, out); });
}

std::string media_bytes(std::string_view path, std::uint64_t size) {
  std::string bytes(size, '\0');
  fill_media_bytes(path, size, 0, bytes.data(), bytes.size());
  return bytes;
}

std::uint64_t fnv1a64(std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ULL;
  }
  return h;
}

}  // namespace qzsim
