#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qzsim {

// A response body that may be far larger than memory allows: a sequence of literal
// texts and generated media ranges. Faults that change bytes (an inserted zero byte,
// a trailing half character) edit the sequence, so they work on a 200 MB stream as
// well as on a page.
class Body {
 public:
  Body() = default;
  static Body text(std::string bytes);
  // The media file of `size` bytes served at `seed_path` (media_bytes.h).
  static Body generated(std::string seed_path, std::uint64_t size);
  // `size` bytes of the noise generator seeded by `seed`: never an image.
  static Body noise(std::string seed, std::uint64_t size);

  std::uint64_t size() const;
  // Copies bytes [offset, offset + n) into `out`; the range must lie inside the body.
  void read(std::uint64_t offset, char *out, std::size_t n) const;
  std::string to_string() const;

  void insert_byte(std::uint64_t pos, char byte);
  void append(const std::string &bytes);

 private:
  struct Segment {
    std::string literal;  // used when seed_path is empty
    std::string seed_path;
    std::uint64_t first = 0;  // offset into the generated stream
    std::uint64_t length = 0;
    std::uint64_t whole = 0;  // size of the media file generated; 0: noise
  };
  static Segment slice(const Segment &s, std::uint64_t from, std::uint64_t length);

  std::vector<Segment> segments_;
};

}  // namespace qzsim
