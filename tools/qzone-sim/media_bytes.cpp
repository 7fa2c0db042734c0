#include "media_bytes.h"

namespace qzsim {
namespace {

constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;

std::uint64_t fnv1a64(std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ULL;
  }
  return h;
}

// One output of a splitmix64 stream at position `block`: stateless, hence seekable.
std::uint64_t mix(std::uint64_t seed, std::uint64_t block) {
  std::uint64_t z = seed + (block + 1) * kGamma;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void fill_media_bytes(std::string_view path, std::uint64_t offset, char *out, std::size_t n) {
  const std::uint64_t seed = fnv1a64(path);
  std::uint64_t block = offset / 8;
  std::uint64_t word = mix(seed, block);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t pos = offset + i;
    if (pos / 8 != block) {
      block = pos / 8;
      word = mix(seed, block);
    }
    // Little-endian byte order, spelled out so every host gives the same bytes.
    out[i] = static_cast<char>((word >> (8 * (pos % 8))) & 0xFF);
  }
}

std::string media_bytes(std::string_view path, std::uint64_t size) {
  std::string bytes(size, '\0');
  fill_media_bytes(path, 0, bytes.data(), bytes.size());
  return bytes;
}

}  // namespace qzsim
