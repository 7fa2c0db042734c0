// The session's request token, signed-in number and cookie header.

#include <gtest/gtest.h>

#include "session/session.h"
#include "support/make_cookie.h"

namespace qz {
namespace {

TEST(SessionTest, RequestTokenIsTheHashOverTheKey) {
  // Expected values computed separately, with the 32-bit signed shifts of
  // the page script that computes the token in a browser.
  const struct {
    const char* key;
    uint32_t token;
  } cases[] = {
      {"", 5381},
      {"a", 177670},
      {"ab", 5863208},
      {"@AbCdEf12", 691920125},
      {"Qx9-Rk*0pLm3zZ_vB7wY2nT5sE8hJ4cF6gD1aK0uI3oP", 1151388703},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestToken(c.key), c.token) << c.key;
}

TEST(SessionTest, RequestTokenPrefersPSkeyOverSkey) {
  Session s;
  EXPECT_EQ(RequestToken(s), 5381u);
  s.Set(test::MakeCookie(".qq.com", "skey", "ab"));
  EXPECT_EQ(RequestToken(s), 5863208u);
  s.Set(test::MakeCookie("qzone.qq.com", "p_skey", "a"));
  EXPECT_EQ(RequestToken(s), 177670u);
}

TEST(SessionTest, UinDropsThePrefixAndLeadingZeros) {
  const struct {
    const char* uin;
    const char* pUin;
    const char* expected;
  } cases[] = {
      {"o0123456", "", "123456"}, {"o10001", "", "10001"},
      {"", "o0040001", "40001"},  {"oabc", "o007", "7"},  // a uin that is not a number falls back to p_uin
      {"o000", "", ""},           {"", "", ""},
  };
  for (const auto& c : cases) {
    Session s;
    if (*c.uin) s.Set(test::MakeCookie(".qq.com", "uin", c.uin));
    if (*c.pUin) s.Set(test::MakeCookie(".qq.com", "p_uin", c.pUin));
    EXPECT_EQ(s.Uin(), c.expected) << c.uin << " / " << c.pUin;
  }
}

TEST(SessionTest, CookieHeaderTakesTheHostAndItsParentDomainsOnly) {
  Session s;
  s.Set(test::MakeCookie(".qq.com", "uin", "o1"));
  s.Set(test::MakeCookie("qzone.qq.com", "p_skey", "k"));
  s.Set(test::MakeCookie("user.qzone.qq.com", "x", "1"));
  s.Set(test::MakeCookie("notqq.com", "evil", "1"));
  s.Set(test::MakeCookie("qq.com", "uin", "o2"));  // same name and domain: replaces the first
  EXPECT_EQ(s.cookies.size(), 4u);
  EXPECT_EQ(s.CookieHeader("user.qzone.qq.com"), "uin=o2; p_skey=k; x=1");
  EXPECT_EQ(s.CookieHeader("h5.qzone.QQ.com"), "uin=o2; p_skey=k");
  EXPECT_EQ(s.CookieHeader("qq.com"), "uin=o2");
  EXPECT_EQ(s.CookieHeader("xqq.com"), "");
  EXPECT_EQ(s.CookieHeader("127.0.0.1"), "");
}

}  // namespace
}  // namespace qz
