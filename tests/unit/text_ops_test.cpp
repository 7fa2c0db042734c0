#include "web/text_ops.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace qz::text {
namespace {

TEST(TextOps, FindMatchesOnlyAtCharacterBoundaries) {
  // "中" is D6 D0 and "文" is CE C4 in GBK; the bytes D0 CE straddle the two
  // characters and must not be found there.
  const std::string t = G("中文");
  EXPECT_EQ(text::find(t, "\xD0\xCE"), -1);
  EXPECT_EQ(text::find(t, G("文")), 3);
  // An ASCII byte that is the second byte of a character: "乗" has no such
  // byte, but any lead byte + 0x41 ("A") forms one character.
  const std::string tricky =
      "\x81"
      "A"
      "A";
  EXPECT_EQ(text::find(tricky, "A"), 3);
}

TEST(TextOps, FindTable) {
  struct Case {
    std::string t, s;
    int start, expected;
  } cases[] = {
      {"abcabc", "c", 1, 3}, {"abcabc", "c", 4, 6}, {"abcabc", "c", 7, -1}, {"abc", "x", 1, -1},
      {"abc", "", 1, 1},     {"", "", 1, -1},       {"abc", "a", -5, 1},    {"abc", "abcd", 1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(text::find(c.t, c.s, c.start), c.expected) << c.t << " / " << c.s;
}

TEST(TextOps, MidLeftRight) {
  EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(mid("abcdef", 5, 10), "ef");
  EXPECT_EQ(mid("abcdef", 0, 2), "");
  EXPECT_EQ(mid("abcdef", 7, 2), "");
  EXPECT_EQ(mid("abcdef", 2, 0), "");
  EXPECT_EQ(left("abc", 2), "ab");
  EXPECT_EQ(left("abc", 9), "abc");
  EXPECT_EQ(left("abc", -1), "");
  EXPECT_EQ(right("abc", 2), "bc");
  EXPECT_EQ(right("abc", 9), "abc");
  EXPECT_EQ(right("abc", 0), "");
}

TEST(TextOps, RemoveSpacesAndTrim) {
  EXPECT_EQ(removeSpaces(G("日 志　一")), G("日志一"));
  EXPECT_EQ(removeSpaces("a\tb\r\nc d"), "a\tb\r\ncd");
  // A1 A1 that straddles two characters is not a full-width blank: "\xB0\xA1"
  // is one character followed by "\xA1\xB0".
  const std::string straddle = "\xB0\xA1\xA1\xB0";
  EXPECT_EQ(removeSpaces(straddle), straddle);
  EXPECT_EQ(trim(G("　 a b 　")), "a b");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(trim(""), "");
}

TEST(TextOps, ReplaceAllDoesNotRescan) {
  EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceAll("abab", "ab", "abab"), "abababab");
  EXPECT_EQ(replaceAll("a,b,c", ","), "abc");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  // Not at a character boundary: the bytes D0 CE inside "中文" stay.
  EXPECT_EQ(replaceAll(G("中文"), "\xD0\xCE", "x"), G("中文"));
}

TEST(TextOps, ReplaceAt) {
  EXPECT_EQ(replaceAt("hello world", 7, 5, "there"), "hello there");
  EXPECT_EQ(replaceAt("abc", 3, 10, "XY"), "abXY");
  EXPECT_EQ(replaceAt("abc", 1, 0, "X"), "Xabc");
}

TEST(TextOps, Numbers) {
  EXPECT_EQ(toInteger(""), 0);
  EXPECT_EQ(toInteger("12abc"), 12);
  EXPECT_EQ(toInteger("  -7"), -7);
  EXPECT_EQ(toInteger("+3"), 3);
  EXPECT_EQ(toInteger("x1"), 0);
  EXPECT_EQ(toInteger("99999999999999"), 2147483647);
  EXPECT_EQ(numberToText(16LL), "16");
  EXPECT_EQ(numberToText(15.0), "15");
  EXPECT_EQ(numberToText(0.5), "0.5");
  EXPECT_EQ(numberToText(1.0 / 3.0), "0.3333333333333");
}

TEST(TextOps, BytesToTextStopsAtZero) {
  EXPECT_EQ(bytesToText(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(bytesToText("abc"), "abc");
}

}  // namespace
}  // namespace qz::text
