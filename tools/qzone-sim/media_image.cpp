#include "media_image.h"

#include "media_bytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace qzsim {
namespace {

constexpr std::uint64_t kFillerSegment = 65537;  // 0xFFFE, a length of 65535, 65533 bytes
constexpr int kQuality = 85;
// Widths tried, largest first; the height is three quarters of the width. The largest
// is small enough to encode in about a millisecond: a benchmark asks for thousands.
constexpr std::array<int, 11> kWidths = {400, 320, 256, 200, 160, 128, 96, 64, 48, 32, 16};
// Widths from which on the Huffman tables are the standard ones: computing optimal
// tables costs a second pass, worth it only where the file has little room.
constexpr int kStandardTablesFrom = 200;

std::string_view without_query(std::string_view path) { return path.substr(0, path.find('?')); }

bool ends_with_ci(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A 3×5 pixel font: five rows of three bits, the top row first, the left pixel highest.
std::array<int, 5> glyph(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case '0':
      return {7, 5, 5, 5, 7};
    case '1':
      return {2, 6, 2, 2, 7};
    case '2':
      return {7, 1, 7, 4, 7};
    case '3':
      return {7, 1, 7, 1, 7};
    case '4':
      return {5, 5, 7, 1, 1};
    case '5':
      return {7, 4, 7, 1, 7};
    case '6':
      return {7, 4, 7, 5, 7};
    case '7':
      return {7, 1, 2, 2, 2};
    case '8':
      return {7, 5, 7, 5, 7};
    case '9':
      return {7, 5, 7, 1, 7};
    case 'A':
      return {2, 5, 7, 5, 5};
    case 'B':
      return {6, 5, 6, 5, 6};
    case 'C':
      return {3, 4, 4, 4, 3};
    case 'D':
      return {6, 5, 5, 5, 6};
    case 'E':
      return {7, 4, 6, 4, 7};
    case 'F':
      return {7, 4, 6, 4, 4};
    case 'G':
      return {3, 4, 5, 5, 3};
    case 'H':
      return {5, 5, 7, 5, 5};
    case 'I':
      return {7, 2, 2, 2, 7};
    case 'J':
      return {1, 1, 1, 5, 2};
    case 'K':
      return {5, 5, 6, 5, 5};
    case 'L':
      return {4, 4, 4, 4, 7};
    case 'M':
      return {5, 7, 7, 5, 5};
    case 'N':
      return {6, 5, 5, 5, 5};
    case 'O':
      return {2, 5, 5, 5, 2};
    case 'P':
      return {6, 5, 6, 4, 4};
    case 'Q':
      return {2, 5, 5, 6, 3};
    case 'R':
      return {6, 5, 6, 5, 5};
    case 'S':
      return {3, 4, 2, 1, 6};
    case 'T':
      return {7, 2, 2, 2, 2};
    case 'U':
      return {5, 5, 5, 5, 7};
    case 'V':
      return {5, 5, 5, 5, 2};
    case 'W':
      return {5, 5, 7, 7, 5};
    case 'X':
      return {5, 5, 2, 5, 5};
    case 'Y':
      return {5, 5, 2, 2, 2};
    case 'Z':
      return {7, 1, 2, 4, 7};
    case '-':
      return {0, 0, 7, 0, 0};
    case '_':
      return {0, 0, 0, 0, 7};
    case '.':
      return {0, 0, 0, 0, 2};
    case ' ':
      return {0, 0, 0, 0, 0};
    default:
      return {7, 7, 7, 7, 7};  // anything else: a block
  }
}

struct Rgb {
  unsigned char r, g, b;
};

Rgb hsv(double h, double s, double v) {
  const double c = v * s;
  const double hp = h * 6.0;
  const double x = c * (1.0 - std::abs(hp - 2.0 * static_cast<int>(hp / 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const double m = v - c;
  auto byte = [m](double u) { return static_cast<unsigned char>(std::clamp((u + m) * 255.0 + 0.5, 0.0, 255.0)); };
  return {byte(r), byte(g), byte(b)};
}

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), rgb_(static_cast<std::size_t>(w) * h * 3) {}

  void fill(int x, int y, int w, int h, Rgb c) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
        unsigned char *p = &rgb_[(static_cast<std::size_t>(j) * w_ + i) * 3];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
      }
  }

  // `text` at scale `s` (each font pixel s×s), centred on column `cx`, top at `y`,
  // with a shadow one font pixel down and right.
  void text(std::string_view text, int cx, int y, int s, Rgb ink, Rgb shadow) {
    const int width = static_cast<int>(text.size()) * 4 * s - s;
    for (int pass = 0; pass < 2; ++pass) {
      const int off = pass == 0 ? std::max(1, s / 2) : 0;
      int x = cx - width / 2 + off;
      for (char c : text) {
        const auto rows = glyph(c);
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col)
            if (rows[static_cast<std::size_t>(row)] & (4 >> col))
              fill(x + col * s, y + off + row * s, s, s, pass == 0 ? shadow : ink);
        x += 4 * s;
      }
    }
  }

  int width() const { return w_; }
  int height() const { return h_; }
  const unsigned char *row(int y) const { return &rgb_[static_cast<std::size_t>(y) * w_ * 3]; }

 private:
  int w_, h_;
  std::vector<unsigned char> rgb_;
};

// The parts of the path an image shows: its kind (the folder below /media), the
// folders below that (QQ number, post or album) and its own name without extension.
struct Labels {
  std::string kind;
  std::string folders;
  std::string name;
};

Labels labels_of(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    if (slash > from) parts.emplace_back(path.substr(from, slash - from));
    from = slash + 1;
  }
  if (!parts.empty() && parts.front() == "media") parts.erase(parts.begin());
  Labels l;
  if (parts.empty()) return l;
  l.name = parts.back().substr(0, parts.back().rfind('.'));
  parts.pop_back();
  if (!parts.empty()) {
    l.kind = parts.front();
    parts.erase(parts.begin());
  }
  for (const std::string &p : parts) l.folders += (l.folders.empty() ? "" : " ") + p;
  return l;
}

Canvas draw(std::string_view path, int w, int h) {
  const std::uint64_t seed = fnv1a64(path);
  const double hue = static_cast<double>(seed % 360) / 360.0;
  Canvas c(w, h);
  // A vertical gradient of one hue, a darker frame and the labels in white.
  const Rgb top = hsv(hue, 0.45, 0.95), bottom = hsv(hue, 0.65, 0.60);
  for (int y = 0; y < h; ++y) {
    const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
    auto mixc = [t](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a + (b - a) * t + 0.5); };
    c.fill(0, y, w, 1, {mixc(top.r, bottom.r), mixc(top.g, bottom.g), mixc(top.b, bottom.b)});
  }
  const int frame = std::max(1, w / 40);
  const Rgb dark = hsv(hue, 0.7, 0.35);
  c.fill(0, 0, w, frame, dark);
  c.fill(0, h - frame, w, frame, dark);
  c.fill(0, 0, frame, h, dark);
  c.fill(w - frame, 0, frame, h, dark);

  const Labels l = labels_of(without_query(path));
  const Rgb white{255, 255, 255};
  auto scale_for = [w](std::string_view text, int most) {
    const int cells = std::max<int>(1, static_cast<int>(text.size()) * 4 - 1);
    return std::clamp(w * 8 / 10 / cells, 1, most);
  };
  const int big = scale_for(l.name, std::max(1, h * 4 / 10 / 5));
  const int small = scale_for(l.folders.size() > l.kind.size() ? l.folders : l.kind, std::max(1, big / 3));
  const int block = 5 * big + 2 * (6 * small) + 2 * small;
  int y = (h - block) / 2;
  c.text(l.name, w / 2, y, big, white, dark);
  y += 5 * big + 2 * small;
  c.text(l.kind, w / 2, y, small, white, dark);
  y += 6 * small;
  c.text(l.folders, w / 2, y, small, white, dark);
  return c;
}

void put16le(std::string &s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void put32le(std::string &s, std::uint32_t v) {
  put16le(s, v & 0xFFFF);
  put16le(s, v >> 16);
}

void ifd_entry(std::string &s, unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
  put16le(s, tag);
  put16le(s, type);
  put32le(s, count);
  put32le(s, value);
}

// The APP1 payload of an original photo: "Exif\0\0" and a little-endian TIFF block
// with IFD0 (orientation, the Exif IFD's offset) and the Exif IFD (version, the times
// the photo was taken and digitised).
std::string exif_payload(std::string_view path) {
  const std::string when = photo_shooting_time(path);  // 19 characters and a NUL: 20
  std::string tiff = "II*";
  tiff += '\0';
  put32le(tiff, 8);
  constexpr std::uint32_t kExifIfd = 8 + 2 + 2 * 12 + 4;      // 38
  constexpr std::uint32_t kData = kExifIfd + 2 + 3 * 12 + 4;  // 80
  put16le(tiff, 2);
  ifd_entry(tiff, 0x0112, 3, 1, 1);  // Orientation: SHORT 1, as shot
  ifd_entry(tiff, 0x8769, 4, 1, kExifIfd);
  put32le(tiff, 0);
  put16le(tiff, 3);
  tiff += std::string("\x00\x90\x07\x00\x04\x00\x00\x00", 8) + "0232";  // ExifVersion: UNDEFINED[4]
  ifd_entry(tiff, 0x9003, 2, 20, kData);                                // DateTimeOriginal
  ifd_entry(tiff, 0x9004, 2, 20, kData + 20);                           // DateTimeDigitized
  put32le(tiff, 0);
  tiff += when + '\0' + when + '\0';
  return std::string("Exif\0\0", 6) + tiff;
}

[[noreturn]] void encoder_failed(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  std::fprintf(stderr, "qzone-sim: JPEG encoder: %s\n", message);
  std::abort();
}

// `grey`: one luminance component, for the smallest files.
std::string encode(const Canvas &canvas, const std::string *exif, bool grey) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jerr.error_exit = encoder_failed;
  jpeg_create_compress(&cinfo);
  unsigned char *buffer = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&cinfo, &buffer, &length);
  cinfo.image_width = static_cast<JDIMENSION>(canvas.width());
  cinfo.image_height = static_cast<JDIMENSION>(canvas.height());
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kQuality, TRUE);
  // The integer transform gives the same bytes with and without the SIMD code paths.
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.optimize_coding = canvas.width() < kStandardTablesFrom ? TRUE : FALSE;
  if (exif) cinfo.write_JFIF_header = FALSE;
  jpeg_start_compress(&cinfo, TRUE);
  if (exif)
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif->data()),
                      static_cast<unsigned>(exif->size()));
  std::vector<JSAMPLE> luma(static_cast<std::size_t>(canvas.width()));
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char *rgb = canvas.row(static_cast<int>(cinfo.next_scanline));
    JSAMPROW row = const_cast<JSAMPROW>(rgb);
    if (grey) {
      for (std::size_t x = 0; x < luma.size(); ++x)
        luma[x] = static_cast<JSAMPLE>((299 * rgb[3 * x] + 587 * rgb[3 * x + 1] + 114 * rgb[3 * x + 2] + 500) / 1000);
      row = luma.data();
    }
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char *>(buffer), length);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

// Splits an encoded file after its application segments.
std::pair<std::string, std::string> split_after_app_segments(const std::string &jpeg) {
  std::size_t pos = 2;
  while (pos + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[pos]) == 0xFF &&
         (static_cast<unsigned char>(jpeg[pos + 1]) & 0xF0) == 0xE0) {
    const std::size_t len =
        static_cast<unsigned char>(jpeg[pos + 2]) * 256u + static_cast<unsigned char>(jpeg[pos + 3]);
    pos += 2 + len;
  }
  if (pos > jpeg.size()) throw std::logic_error("encoder wrote a cut application segment");
  return {jpeg.substr(0, pos), jpeg.substr(pos)};
}

// A rough size of the encoding of a w-wide image, to start the search near the
// widest one that fits rather than encoding every width above it.
std::uint64_t estimated_bytes(int w) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(w) * (w * 3 / 4);
  return 600 + pixels / 10;
}

// Below this no image of ours fits: a grey 8×6 one takes some 210 bytes.
constexpr std::uint64_t kSmallestJpeg = 200;

std::shared_ptr<JpegParts> make_parts(std::string_view path, std::uint64_t size) {
  if (size < kSmallestJpeg) return nullptr;
  const std::string exif = exif_payload(path);
  const std::string *app1 = is_original_photo_path(path) ? &exif : nullptr;
  // The colour widths from the estimate down, then a grey image of the smallest width
  // and a grey 8×6 one: the smallest files still hold an image.
  std::vector<std::pair<int, bool>> tries;
  std::size_t first = 0;
  while (first + 1 < kWidths.size() && estimated_bytes(kWidths[first]) > size) ++first;
  for (std::size_t i = first; i < kWidths.size(); ++i) tries.emplace_back(kWidths[i], false);
  tries.emplace_back(kWidths.back(), true);
  tries.emplace_back(8, true);
  for (const auto &[w, grey] : tries) {
    const int h = std::max(1, w * 3 / 4);
    const std::string jpeg = encode(draw(path, w, h), app1, grey);
    if (jpeg.size() > size) continue;
    auto parts = std::make_shared<JpegParts>();
    std::tie(parts->head, parts->tail) = split_after_app_segments(jpeg);
    parts->width = w;
    parts->height = h;
    const std::uint64_t filler = size - jpeg.size();
    parts->filler = filler;
    if (filler > 0 && filler < 4) {
      parts->fill_bytes_only = true;
    } else if (filler > 0) {
      std::vector<std::uint64_t> lengths(filler / kFillerSegment, kFillerSegment);
      const std::uint64_t rest = filler % kFillerSegment;
      if (rest >= 4) {
        lengths.push_back(rest);
      } else if (rest > 0) {
        // Too few for a segment of its own: the last whole segment gives up 4 - rest.
        lengths.back() -= 4 - rest;
        lengths.push_back(4);
      }
      std::uint64_t at = 0;
      for (std::uint64_t len : lengths) {
        parts->segment_starts.push_back(at);
        at += len;
      }
    }
    return parts;
  }
  return nullptr;
}

}  // namespace

bool is_picture_path(std::string_view path) {
  const std::string_view p = without_query(path);
  return ends_with_ci(p, ".jpg") || ends_with_ci(p, ".jpeg");
}

bool is_original_photo_path(std::string_view path) {
  return is_picture_path(path) && without_query(path).starts_with("/media/photo/");
}

std::string photo_shooting_time(std::string_view path) {
  std::uint64_t h = fnv1a64(without_query(path)) ^ 0x5EED5EED5EED5EEDULL;
  auto take = [&h](std::uint64_t n) {
    const std::uint64_t v = h % n;
    h /= n;
    return static_cast<int>(v);
  };
  const int year = 2005 + take(5), month = 1 + take(12), day = 1 + take(28);
  const int hour = take(24), minute = take(60), second = take(60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d:%02d:%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::shared_ptr<const JpegParts> jpeg_parts(std::string_view path, std::uint64_t size) {
  if (!is_picture_path(path)) return nullptr;
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::uint64_t>, std::shared_ptr<const JpegParts>, std::less<>> made;
  std::pair<std::string, std::uint64_t> key{std::string(path), size};
  {
    std::lock_guard lock(mutex);
    if (auto it = made.find(key); it != made.end()) return it->second;
  }
  // Encoded outside the lock: two threads asking for the same new image both encode
  // it (the same bytes), and no request waits for another image's encoding.
  std::shared_ptr<const JpegParts> parts = make_parts(path, size);
  std::lock_guard lock(mutex);
  return made.emplace(std::move(key), std::move(parts)).first->second;
}

}  // namespace qzsim
