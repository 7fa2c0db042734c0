#pragma once

#include <string>

namespace qzsim::testing {

// What a strict reading of a JPEG file finds: whether libjpeg decodes every line of it
// without a warning, its dimensions, and the payload of its first APP1 segment when that
// is an Exif one ("Exif\0\0" and the TIFF block), found by walking the segments before
// the frame.
struct JpegCheck {
  bool decoded = false;
  int warnings = 0;
  std::string error;
  int width = 0;
  int height = 0;
  int components = 0;
  std::string exif;
};

JpegCheck check_jpeg(const std::string &bytes);

// The ASCII value of a tag of the Exif IFD (such as 0x9003, DateTimeOriginal) in an
// Exif payload, without its closing NUL; empty when missing.
std::string exif_ascii_tag(const std::string &exif, unsigned tag);

}  // namespace qzsim::testing
