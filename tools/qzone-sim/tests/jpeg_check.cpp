/*
 * Decodes a JPEG with libjpeg under an error manager that turns fatal errors into a longjmp back
 * to check_jpeg and counts warnings. Separately, it walks the marker segments on the raw bytes to
 * find the Exif APP1 payload. Because that walk does not depend on the decode, exif is filled even
 * when decoding fails. exif_ascii_tag reads that payload by following IFD0's Exif pointer into the
 * Exif IFD.
 */
#include "jpeg_check.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace qzsim::testing {
namespace {

// The callbacks cast cinfo->err back to ErrorManager, which needs base to be the first member.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int warnings = 0;
  std::string message;
};

void on_error(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  err->message = text;
  // Jumps back to the setjmp in check_jpeg, since libjpeg's default error_exit would end the
  // process.
  std::longjmp(err->jump, 1);
}

void on_message(j_common_ptr cinfo, int level) {
  // libjpeg passes level -1 for warnings such as corrupt data. Higher levels are trace messages
  // and are ignored.
  if (level < 0) ++reinterpret_cast<ErrorManager *>(cinfo->err)->warnings;
}

unsigned byte_at(const std::string &s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

std::string first_exif_segment(const std::string &bytes) {
  // Starts after the two bytes of the start-of-image marker, which are not checked.
  std::size_t pos = 2;
  while (pos + 4 <= bytes.size() && byte_at(bytes, pos) == 0xFF) {
    const unsigned marker = byte_at(bytes, pos + 1);
    if (marker == 0xFF) {  // a fill byte
      ++pos;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) break;  // the scan: no more header segments
    // The big-endian length counts its own two bytes but not the marker. So for FF E1 00 10, the
    // payload is 14 bytes from pos+4, and the next marker is at pos+18.
    const std::size_t len = byte_at(bytes, pos + 2) * 256u + byte_at(bytes, pos + 3);
    // A length below 2 or one running past the end stops the walk, and the result is empty.
    if (len < 2 || pos + 2 + len > bytes.size()) break;
    const std::string payload = bytes.substr(pos + 4, len - 2);
    // Only an APP1 whose payload starts with the six-byte Exif header is taken. Other APP1
    // segments are skipped.
    if (marker == 0xE1 && payload.starts_with(std::string("Exif\0\0", 6))) return payload;
    pos += 2 + len;
  }
  return {};
}

}  // namespace

JpegCheck check_jpeg(const std::string &bytes) {
  JpegCheck result;
  result.exif = first_exif_segment(bytes);
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = on_error;
  err.base.emit_message = on_message;
  jpeg_create_decompress(&cinfo);
  // Made before the jump point: a jump back never skips its destructor.
  std::vector<JSAMPLE> row;
  // setjmp returns nonzero when on_error jumps. The message and the warnings counted so far are
  // kept, and decoded stays false.
  if (setjmp(err.jump)) {
    result.error = err.message;
    result.warnings = err.warnings;
    jpeg_destroy_decompress(&cinfo);
    return result;
  }
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // One row buffer is reused for every scanline. The pixels are discarded, because reading every
  // line is what surfaces truncated or corrupt data.
  row.resize(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_decompress(&cinfo);
  result.decoded = true;
  result.width = static_cast<int>(cinfo.image_width);
  result.height = static_cast<int>(cinfo.image_height);
  result.components = cinfo.num_components;
  result.warnings = err.warnings;
  jpeg_destroy_decompress(&cinfo);
  return result;
}

std::string exif_ascii_tag(const std::string &exif, unsigned tag) {
  // The payload needs at least the six-byte Exif header and the eight-byte TIFF header.
  if (exif.size() < 14) return {};
  const std::string tiff = exif.substr(6);
  // "II" means little-endian, and anything else is read as big-endian.
  const bool little = tiff.starts_with("II");
  auto u16 = [&](std::size_t at) -> unsigned {
    // A read past the end gives 0, so a bad offset ends in a miss rather than an out-of-range
    // read.
    if (at + 2 > tiff.size()) return 0;
    const unsigned a = byte_at(tiff, at), b = byte_at(tiff, at + 1);
    return little ? a | b << 8 : a << 8 | b;
  };
  auto u32 = [&](std::size_t at) -> std::uint32_t {
    const std::uint32_t a = u16(at), b = u16(at + 2);
    return little ? a | b << 16 : a << 16 | b;
  };
  // Finds `wanted` in the IFD at `ifd`; returns the entry's offset or 0.
  auto find = [&](std::size_t ifd, unsigned wanted) -> std::size_t {
    const unsigned count = u16(ifd);
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t entry = ifd + 2 + 12 * i;
      if (entry + 12 > tiff.size()) return 0;
      if (u16(entry) == wanted) return entry;
    }
    return 0;
  };
  // The TIFF header holds IFD0's offset at byte 4. 0x8769 is the Exif IFD pointer, whose value
  // sits at the entry's byte 8.
  const std::size_t pointer = find(u32(4), 0x8769);
  if (pointer == 0) return {};
  const std::size_t entry = find(u32(pointer + 8), tag);
  // Type 2 is ASCII, and any other type counts as missing.
  if (entry == 0 || u16(entry + 2) != 2) return {};
  const std::uint32_t count = u32(entry + 4);
  // Values of up to four bytes sit inside the entry itself, while longer ones are at the offset
  // stored there. A 19-character date plus its NUL has a count of 20, so it is read from the
  // offset.
  const std::size_t at = count <= 4 ? entry + 8 : u32(entry + 8);
  if (count == 0 || at + count > tiff.size()) return {};
  // count - 1 drops the closing NUL.
  return tiff.substr(at, count - 1);
}

}  // namespace qzsim::testing
