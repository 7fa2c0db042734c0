#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace qz::gbk {
namespace {

TEST(Gbk, RoundTripsChineseText) {
  const std::string utf8 = "日志下载 　全角";
  const std::string g = fromUtf8(utf8);
  EXPECT_EQ(g.substr(0, 4), "\xC8\xD5\xD6\xBE");
  EXPECT_EQ(toUtf8(g), utf8);
}

TEST(Gbk, BadBytesNeverStopTheConversion) {
  // A half character at the end of a page, and a character GBK cannot hold.
  EXPECT_EQ(toUtf8("ab\xB0"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(fromUtf8("a\xF0\x9F\x98\x80" "b"), "a?b");
  EXPECT_EQ(fromUtf8("a\xFF" "b"), "ab");
  EXPECT_EQ(toUtf8(""), "");
}

}  // namespace
}  // namespace qz::gbk
