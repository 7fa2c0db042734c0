#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qzsim {

// A picture the service hands out as a real JPEG file of an exact size: a small image
// encoded once, with comment segments between its header segments and the rest that
// make up the size. The filler is generated while it is sent, so a 2 MB photo costs the
// few kilobytes of its encoded image.
//
// The file is  head | filler | tail :
//   head    SOI and the application segments (JFIF, or Exif for an original photo);
//   filler  COM segments of generated characters (0xFF fill bytes when fewer than 4 are left);
//   tail    the tables, the frame, the scan and EOI as the encoder wrote them.
struct JpegParts {
  std::string head;
  std::string tail;
  std::uint64_t filler = 0;
  // Start of each filler segment, relative to the filler; the last ends at `filler`.
  std::vector<std::uint64_t> segment_starts;
  bool fill_bytes_only = false;  // filler of 1 to 3 bytes: 0xFF fill bytes
  int width = 0;
  int height = 0;
};

// Whether the bytes served at `path` (query ignored) are a picture: names ending in
// .jpg or .jpeg.
bool is_picture_path(std::string_view path);

// Originals of album photos carry an Exif segment with the time they were taken.
bool is_original_photo_path(std::string_view path);

// The parts of the JPEG of exactly `size` bytes served at `path`, or null when `path`
// is no picture or `size` is below the smallest image it can hold (such files are
// plain generator bytes). Made once per (path, size) and kept.
std::shared_ptr<const JpegParts> jpeg_parts(std::string_view path, std::uint64_t size);

// The time an original photo was taken, "YYYY:MM:DD HH:MM:SS" as Exif writes it:
// a time in 2005 to 2009 that depends on the path only.
std::string photo_shooting_time(std::string_view path);

}  // namespace qzsim
