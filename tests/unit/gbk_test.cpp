/*
 * Exercises the GBK conversions on ordinary text: Chinese goes to GBK and back unchanged, bad
 * bytes on either side are replaced or dropped without ending the conversion, and in the listed
 * cases fromUtf8Exact returns a value only for input that isUtf8 accepts and whose every character
 * GBK holds.
 */
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace qz::gbk {
namespace {

TEST(Gbk, RoundTripsChineseText) {
  const std::string utf8 = "日志下载 　全角";
  const std::string g = fromUtf8(utf8);
  // The first two characters take two GBK bytes each, so the first four bytes hold exactly them.
  EXPECT_EQ(g.substr(0, 4), "\xC8\xD5\xD6\xBE");
  EXPECT_EQ(toUtf8(g), utf8);
}

TEST(Gbk, BadBytesNeverStopTheConversion) {
  // A half character at the end of a page, and a character GBK cannot hold.
  EXPECT_EQ(toUtf8("ab\xB0"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(fromUtf8("a\xF0\x9F\x98\x80"
                     "b"),
            "a?b");
  EXPECT_EQ(fromUtf8("a\xFF"
                     "b"),
            "ab");
  EXPECT_EQ(toUtf8(""), "");
}

TEST(Gbk, ExactConversionRefusesWhatItWouldAlter) {
  struct Case {
    const char* what;
    std::string utf8;
    bool utf8Valid;
    bool gbkExact;
  } cases[] = {
      {"ASCII", "10001", true, true},
      {"Chinese", "\xE6\x97\x85\xE8\xA1\x8C", true, true},
      {"empty", "", true, true},
      {"invalid bytes",
       "\xFF\xFE"
       "10001",
       false, false},
      {"a cut sequence", "10001\xE4\xB8", false, false},
      {"an overlong sequence", "\xC0\xB1", false, false},
      {"a surrogate", "\xED\xA0\x80", false, false},
      {"Hangul", "\xED\x95\x9C\xEA\xB5\xAD", true, false},
      {"an emoji", "a\xF0\x9F\x98\x80", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hangul and the emoji are valid UTF-8 yet refused, so validity alone does not make a
    // conversion exact.
    EXPECT_EQ(isUtf8(c.utf8), c.utf8Valid);
    const std::optional<std::string> exact = fromUtf8Exact(c.utf8);
    EXPECT_EQ(exact.has_value(), c.gbkExact);
    if (exact) {
      EXPECT_EQ(toUtf8(*exact), c.utf8);
    }
  }
}

}  // namespace
}  // namespace qz::gbk
