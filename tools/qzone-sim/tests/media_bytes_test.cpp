#include "media_bytes.h"

#include <gtest/gtest.h>

namespace qzsim {
namespace {

TEST(MediaBytesTest, AnyRangeEqualsTheSameRangeOfTheWhole) {
  const std::string path = "/media/photo/10001/a1001/0.jpg";
  const std::string whole = media_bytes(path, 1000);
  ASSERT_EQ(whole.size(), 1000u);
  // Ranges that start and end inside, on and across the generator's 8-byte blocks.
  const std::pair<std::uint64_t, std::size_t> ranges[] = {{0, 1}, {0, 8},    {3, 5},   {7, 2},
                                                          {8, 8}, {13, 100}, {999, 1}, {500, 500}};
  for (const auto &[offset, n] : ranges) {
    std::string part(n, '\0');
    fill_media_bytes(path, offset, part.data(), n);
    EXPECT_EQ(part, whole.substr(offset, n)) << offset << "+" << n;
  }
}

TEST(MediaBytesTest, BytesDependOnThePathOnly) {
  EXPECT_EQ(media_bytes("/a.jpg", 64), media_bytes("/a.jpg", 64));
  EXPECT_EQ(media_bytes("/a.jpg", 64), media_bytes("/a.jpg", 128).substr(0, 64));
  EXPECT_NE(media_bytes("/a.jpg", 64), media_bytes("/b.jpg", 64));
  EXPECT_NE(media_bytes("/media/blog/1/1/0.jpg", 64), media_bytes("/media/blog/1/1/1.jpg", 64));
  EXPECT_TRUE(media_bytes("/a.jpg", 0).empty());
}

TEST(MediaBytesTest, BytesAreNotAConstantPattern) {
  const std::string bytes = media_bytes("/x.flv", 4096);
  int counts[256] = {};
  for (unsigned char c : bytes) ++counts[c];
  int used = 0;
  for (int c : counts) used += c > 0;
  // 4096 well-mixed bytes hit nearly every value; a stuck or repeating generator does not.
  EXPECT_GT(used, 240);
  EXPECT_NE(bytes.substr(0, 8), bytes.substr(8, 8));
}

}  // namespace
}  // namespace qzsim
