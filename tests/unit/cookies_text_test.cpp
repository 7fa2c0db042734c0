// One reading of cookies.txt lines under the two sets of rules: a user's
// file is read tolerantly, the session file this program writes strictly;
// what one writes the other reads back as it was.

#include "session/cookies_text.h"

#include <gtest/gtest.h>

#include "support/make_cookie.h"

namespace qz {
namespace {

using namespace std::string_literals;

// Each row gives a line and its expected outcome under the user-file rules and under the
// session-file rules. Where the two differ, the user rules accept lower-case flags, a negative or
// fractional expiry, an empty path and a tab in the value. Only the session rules accept a blank
// in the domain or '=' in the name.
TEST(CookiesTextTest, TheRulesDifferOnlyWhereTheTableSays) {
  const struct {
    const char* what;
    std::string line;
    CookiesLine user, session;
  } cases[] = {
      {"a plain cookie", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to1", CookiesLine::Cookie, CookiesLine::Cookie},
      {"HttpOnly", "#HttpOnly_.qq.com\tTRUE\t/\tTRUE\t5\tskey\tk", CookiesLine::Cookie, CookiesLine::Cookie},
      {"a comment", "# Netscape HTTP Cookie File", CookiesLine::Comment, CookiesLine::Comment},
      {"a prefix without its underscore", "#HttpOnly.qq.com\tTRUE\t/\tFALSE\t0\tuin\to1", CookiesLine::Comment,
       CookiesLine::Comment},
      {"blanks only", " \t ", CookiesLine::Blank, CookiesLine::Blank},
      {"lower-case flags", ".qq.com\ttrue\t/\tfalse\t0\tuin\to1", CookiesLine::Cookie, CookiesLine::Bad},
      {"a negative expiry", ".qq.com\tTRUE\t/\tFALSE\t-1\tuin\to1", CookiesLine::Cookie, CookiesLine::Bad},
      {"a fraction of a second", ".qq.com\tTRUE\t/\tFALSE\t5.25\tuin\to1", CookiesLine::Cookie, CookiesLine::Bad},
      {"an empty path", ".qq.com\tTRUE\t\tFALSE\t0\tuin\to1", CookiesLine::Cookie, CookiesLine::Bad},
      {"a tab in the value", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\ta\tb", CookiesLine::Cookie, CookiesLine::Bad},
      {"a blank in the domain", ".qq .com\tTRUE\t/\tFALSE\t0\tuin\to1", CookiesLine::Bad, CookiesLine::Cookie},
      {"'=' in the name", ".qq.com\tTRUE\t/\tFALSE\t0\tu=in\to1", CookiesLine::Bad, CookiesLine::Cookie},
      {"six fields", ".qq.com\tTRUE\t/\tFALSE\t0\tuin", CookiesLine::Bad, CookiesLine::Bad},
      {"no name", ".qq.com\tTRUE\t/\tFALSE\t0\t\to1", CookiesLine::Bad, CookiesLine::Bad},
      {"no domain", "\tTRUE\t/\tFALSE\t0\tuin\to1", CookiesLine::Bad, CookiesLine::Bad},
      {"a flag that is none", ".qq.com\tyes\t/\tFALSE\t0\tuin\to1", CookiesLine::Bad, CookiesLine::Bad},
      {"an expiry that is none", ".qq.com\tTRUE\t/\tFALSE\tsoon\tuin\to1", CookiesLine::Bad, CookiesLine::Bad},
      {"a zero byte in the value", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to\0001"s, CookiesLine::Bad, CookiesLine::Bad},
      {"DEL in the value", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to\x7f", CookiesLine::Bad, CookiesLine::Bad},
      {"a carriage return in the path", ".qq.com\tTRUE\t/\r\tFALSE\t0\tuin\to1", CookiesLine::Bad, CookiesLine::Bad},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Cookie user, session;
    // Each rule set reads into its own Cookie, so fields filled by one reading cannot hide a wrong
    // result from the other.
    EXPECT_EQ(ReadCookiesLine(c.line, kUserFileRules, user), c.user);
    EXPECT_EQ(ReadCookiesLine(c.line, kSessionFileRules, session), c.session);
  }
  // One user-file line uses several tolerances at once: the "#HttpOnly_" prefix is stripped from
  // the domain, the empty path becomes "/", the expiry 7.9 is cut to 7, and the value "a\tb=c"
  // keeps its tab.
  Cookie read;
  ASSERT_EQ(ReadCookiesLine("#HttpOnly_.qq.com\tTRUE\t\tFALSE\t7.9\tskey\ta\tb=c", kUserFileRules, read),
            CookiesLine::Cookie);
  EXPECT_EQ(read.domain, ".qq.com");
  EXPECT_EQ(read.path, "/");
  EXPECT_EQ(read.expires, 7);
  EXPECT_EQ(read.value, "a\tb=c");
  EXPECT_TRUE(read.httpOnly);
  EXPECT_FALSE(read.secure);
}

TEST(CookiesTextTest, WhatIsWrittenReadsBackAsItWasUnderBothRules) {
  Cookie httpOnly = test::MakeCookie(".qzone.qq.com", "p_skey", "a=b c", 1900000000);
  httpOnly.httpOnly = true;
  httpOnly.secure = true;
  const Cookie plain = test::MakeCookie("user.qzone.qq.com", "uin", "", 0);
  // Each cookie is written and stripped of the newline that ends it. It is then read back under
  // both rule sets and compared field by field. The plain cookie checks that an empty value and a
  // zero expiry survive the round trip.
  for (const Cookie& cookie : {httpOnly, plain}) {
    SCOPED_TRACE(cookie.name);
    std::string line = WriteCookiesLine(cookie);
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    for (const CookiesRules* rules : {&kUserFileRules, &kSessionFileRules}) {
      Cookie back;
      ASSERT_EQ(ReadCookiesLine(line, *rules, back), CookiesLine::Cookie);
      test::ExpectSameCookie(back, cookie);
    }
  }
  // What cannot be written so that it reads back as itself is not written.
  Cookie broken = plain;
  // A newline in the value would make the written text read back as two lines, the second a cookie
  // of its own. The writer gives an empty string instead of a line.
  broken.value = "x\n.qq.com\tTRUE\t/\tFALSE\t0\tuin\to0666";
  EXPECT_EQ(WriteCookiesLine(broken), "");
  broken = plain;
  // A domain beginning with "#HttpOnly_" would read back as an HttpOnly cookie for another domain,
  // so nothing is written.
  broken.domain = "#HttpOnly_x";
  EXPECT_EQ(WriteCookiesLine(broken), "");
  broken = plain;
  // A negative expiry is Bad under the session rules, as the table above shows, so such a cookie
  // is not written.
  broken.expires = -1;
  EXPECT_EQ(WriteCookiesLine(broken), "");
}

TEST(CookiesTextTest, LinesAreNumberedWithTheirEndsAndAByteOrderMarkCutOff) {
  std::vector<std::pair<std::string, int>> lines;
  ForEachCookiesFileLine(
      "\xEF\xBB\xBF"
      "a\r\n\nb\nc",
      [&](std::string_view line, int number) { lines.emplace_back(std::string(line), number); });
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"", 2}, {"b", 3}, {"c", 4}}));
}

}  // namespace
}  // namespace qz
