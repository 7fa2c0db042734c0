/*
 * Tests the media generator from the outside. media_bytes must give exactly the asked size, and
 * for picture paths large enough a whole JPEG made of jpeg_parts' head, filler and tail.
 * fill_media_bytes must reproduce any slice of the whole file. Other paths and too-small pictures
 * must be fill_noise_bytes noise, and original album photos must carry their shooting time in
 * Exif. check_jpeg and exif_ascii_tag serve as an independent reader of the result.
 */
#include "media_bytes.h"
#include "media_image.h"
#include "media_paths.h"

#include "jpeg_check.h"

#include <gtest/gtest.h>

namespace qzsim {
namespace {

using testing::check_jpeg;
using testing::exif_ascii_tag;

// The size of the encoded image of the file of `size` bytes at `path` (head and tail,
// no filler).
std::uint64_t image_bytes(const std::string &path, std::uint64_t size) {
  // Gives 0 when the generator makes no image for that path and size.
  const auto parts = jpeg_parts(path, size);
  return parts ? parts->head.size() + parts->tail.size() : 0;
}

const std::string kPhoto = album_photo_path("10001", "a1001", 4);
const std::string kPicture = blog_picture_path("10001", "1003", 0);

TEST(MediaBytesTest, PicturesAreWholeJpegsOfExactlyTheAskedSize) {
  // Sizes around the filler's edges: none, 1 to 3 bytes (fill bytes), one short
  // segment, a whole segment and 1 to 3 bytes more (the last whole one gives up some),
  // many segments.
  const std::uint64_t big = image_bytes(kPhoto, 100000);
  // Every case built on `big` assumes an image exists at that size.
  ASSERT_GT(big, 0u);
  struct Case {
    std::string path;
    std::uint64_t size;
  };
  // 65537 is one whole filler segment: two marker bytes plus the largest segment length, 65535.
  const Case cases[] = {
      {kPicture, 3000},
      {kPicture, 20000},
      {kPhoto, 21000},
      {kPhoto, big},
      {kPhoto, big + 1},
      {kPhoto, big + 3},
      {kPhoto, big + 4},
      {kPhoto, big + 65537},
      {kPhoto, big + 65537 + 1},
      {kPhoto, big + 65537 + 3},
      {kPhoto, big + 2 * 65537 + 2},
      {kPhoto, 2097152},
      {album_photo_preview_path("10001", "a1001", 4), kPhotoPreviewBytes},
      {album_cover_path("10001", "a1003"), kCoverBytes},
      {portrait_path("10001"), kPortraitBytes},
      {blog_picture_path("40001", "1000001", 3), 2048},
      {kPicture, 250},
      {"/other/Name.JPEG?x=1", 5000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.size));
    const std::string bytes = media_bytes(c.path, c.size);
    // The size must match exactly first. Then the file must decode with no warning, have the
    // dimensions jpeg_parts announces, and end in the end-of-image marker.
    ASSERT_EQ(bytes.size(), c.size);
    const auto parts = jpeg_parts(c.path, c.size);
    ASSERT_TRUE(parts);
    const testing::JpegCheck check = check_jpeg(bytes);
    EXPECT_TRUE(check.decoded) << check.error;
    EXPECT_EQ(check.warnings, 0);
    EXPECT_EQ(check.width, parts->width);
    EXPECT_EQ(check.height, parts->height);
    EXPECT_GE(check.width, 8);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
  }
}

TEST(MediaBytesTest, LargerFilesShowLargerImages) {
  // Width grows with the file size for the same path.
  EXPECT_LT(jpeg_parts(kPicture, 1000)->width, jpeg_parts(kPicture, 3000)->width);
  EXPECT_LT(jpeg_parts(kPicture, 3000)->width, jpeg_parts(kPicture, 20000)->width);
  EXPECT_GE(jpeg_parts(kPhoto, 20000)->width, 320);
  // The filler never dwarfs an image that could have been larger.
  EXPECT_GT(image_bytes(kPicture, 20000), 20000u / 4);
}

TEST(MediaBytesTest, OriginalPhotosAloneCarryTheirShootingTime) {
  struct Case {
    std::string path;
    std::uint64_t size;
    bool exif;
  };
  // Originals carry Exif even at 400 bytes and at 2 MiB. Previews, blog pictures and covers carry
  // none.
  const Case cases[] = {
      {kPhoto, 21000, true},
      {album_photo_path("40002", "gen1", 999), 2097152, true},
      {album_photo_path("10001", "a1001", 0), 400, true},
      {album_photo_preview_path("10001", "a1001", 4), kPhotoPreviewBytes, false},
      {kPicture, 3000, false},
      {album_cover_path("10001", "a1003"), kCoverBytes, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    const testing::JpegCheck check = check_jpeg(media_bytes(c.path, c.size));
    EXPECT_TRUE(check.decoded) << check.error;
    if (!c.exif) {
      EXPECT_EQ(check.exif, "");
      continue;
    }
    // 0x9003 and 0x9004 must hold the same 19-character Exif date string. The year bounds are
    // compared as strings, which works for four-digit years.
    const std::string taken = exif_ascii_tag(check.exif, 0x9003);
    EXPECT_EQ(taken, photo_shooting_time(c.path));
    EXPECT_EQ(exif_ascii_tag(check.exif, 0x9004), taken);
    ASSERT_EQ(taken.size(), 19u);
    EXPECT_GE(taken.substr(0, 4), "2005");
    EXPECT_LE(taken.substr(0, 4), "2009");
  }
  // Two photos of one album differ only in index, yet get different times.
  EXPECT_NE(photo_shooting_time(kPhoto), photo_shooting_time(album_photo_path("10001", "a1001", 3)));
}

TEST(MediaBytesTest, AnyRangeEqualsTheSameRangeOfTheWhole) {
  const std::uint64_t big = image_bytes(kPhoto, 100000);
  struct Case {
    std::string path;
    std::uint64_t size;
  };
  // A picture, photos whose filler is fill bytes or ends in a short segment, and noise.
  const Case cases[] = {{kPicture, 3000},    {kPhoto, big + 2}, {kPhoto, big + 65537 + 2},
                        {kPhoto, 3 * 65537}, {"/x.flv", 1000},  {kPicture, 150}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.size));
    const std::string whole = media_bytes(c.path, c.size);
    ASSERT_EQ(whole.size(), c.size);
    // Ranges inside, on and across the generator's 8-byte blocks and the file's parts.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges = {
        {0, 1},     {0, 8}, {3, 5}, {7, 2}, {8, 8}, {13, 100}, {c.size - 1, 1}, {c.size / 2, c.size - c.size / 2},
        {0, c.size}};
    // For JPEG files this adds ranges across the head/filler edge, across the filler/tail edge,
    // and at one segment length into the filler.
    if (const auto parts = jpeg_parts(c.path, c.size)) {
      const std::uint64_t head = parts->head.size(), tail_at = head + parts->filler;
      ranges.insert(ranges.end(), {{head - 1, 6}, {head + 2, 3}, {tail_at - 3, 7}, {head + 65535, 5}});
    }
    for (const auto &[offset, n] : ranges) {
      // Ranges running past the end are skipped, such as head + 65535 on the 3000-byte picture.
      if (offset + n > c.size) continue;
      std::string part(n, '\0');
      fill_media_bytes(c.path, c.size, offset, part.data(), part.size());
      EXPECT_EQ(part, whole.substr(offset, n)) << offset << "+" << n;
    }
  }
}

TEST(MediaBytesTest, EverythingElseIsNoise) {
  // Other files, and pictures too small for any image.
  struct Case {
    std::string path;
    std::uint64_t size;
  };
  // "/counter.js?x=1.jpg" stays noise, while "/other/Name.JPEG?x=1" above was an image. Only the
  // part before '?' decides, and the letter case does not matter.
  const Case cases[] = {{"/x.flv", 4096},
                        {video_file_path("10001", "1004", 1, "mp4"), 3000},
                        {emoticon_path("e100"), kEmoticonBytes},
                        {kPicture, 150},
                        {"/counter.js?x=1.jpg", 3000}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.size));
    EXPECT_FALSE(jpeg_parts(c.path, c.size));
    std::string noise(c.size, '\0');
    // The noise fill takes no size, so the noise at an offset depends only on the path.
    fill_noise_bytes(c.path, 0, noise.data(), noise.size());
    EXPECT_EQ(media_bytes(c.path, c.size), noise);
  }
  // Size zero gives an empty result, even for a picture path.
  EXPECT_TRUE(media_bytes(kPicture, 0).empty());
}

TEST(MediaBytesTest, BytesDependOnThePathAndSize) {
  EXPECT_EQ(media_bytes(kPicture, 3000), media_bytes(kPicture, 3000));
  EXPECT_NE(media_bytes(kPicture, 3000), media_bytes(blog_picture_path("10001", "1003", 1), 3000));
  EXPECT_NE(media_bytes(kPhoto, 3000), media_bytes(album_photo_preview_path("10001", "a1001", 4), 3000));
  // Noise does not depend on the size, so a shorter file is a prefix of a longer one.
  EXPECT_EQ(media_bytes("/x.flv", 64), media_bytes("/x.flv", 128).substr(0, 64));
}

TEST(MediaBytesTest, NoiseIsNotAConstantPattern) {
  std::string bytes(4096, '\0');
  fill_noise_bytes("/x.flv", 0, bytes.data(), bytes.size());
  int counts[256] = {};
  for (unsigned char c : bytes) ++counts[c];
  int used = 0;
  // Counts how many distinct byte values occur.
  for (int c : counts) used += c > 0;
  // 4096 well-mixed bytes hit nearly every value; a stuck or repeating generator does not.
  EXPECT_GT(used, 240);
  // The first two 8-byte blocks must differ, which rules out a repeating 8-byte pattern.
  EXPECT_NE(bytes.substr(0, 8), bytes.substr(8, 8));
}

}  // namespace
}  // namespace qzsim
