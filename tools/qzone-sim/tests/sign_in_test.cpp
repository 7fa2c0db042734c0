// The simulated sign-in's keys and the check that a request is signed in.

#include "sign_in.h"

#include <gtest/gtest.h>

namespace qzsim {
namespace {

TEST(SignInTest, RequestTokenIsTheHashOverTheKey) {
  // The same table as the downloader's own token test: both sides must agree.
  const struct {
    const char *key;
    std::uint32_t token;
  } cases[] = {
      {"", 5381},
      {"a", 177670},
      {"ab", 5863208},
      {"@AbCdEf12", 691920125},
      {"Qx9-Rk*0pLm3zZ_vB7wY2nT5sE8hJ4cF6gD1aK0uI3oP", 1151388703},
  };
  // The keys run from length 0 to 44, and the empty key gives 5381.
  for (const auto &c : cases) EXPECT_EQ(request_token(c.key), c.token) << c.key;
}

TEST(SignInTest, KeysAreStablePerNumberAndDifferBetweenNumbers) {
  EXPECT_EQ(skey_for("10001"), skey_for("10001"));
  EXPECT_EQ(p_skey_for("10001"), p_skey_for("10001"));
  EXPECT_NE(skey_for("10001"), skey_for("10002"));
  EXPECT_NE(p_skey_for("10001"), p_skey_for("10002"));
  // skey is 10 characters beginning with '@' and p_skey is 44. uin_cookie_value pads to ten digits
  // after 'o' and leaves an 11-digit number as it is.
  EXPECT_EQ(skey_for("10001").size(), 10u);
  EXPECT_EQ(skey_for("10001").front(), '@');
  EXPECT_EQ(p_skey_for("10001").size(), 44u);
  EXPECT_EQ(uin_cookie_value("10001"), "o0000010001");
  EXPECT_EQ(uin_cookie_value("12345678901"), "o12345678901");
}

TEST(SignInTest, SignedInWhenTheKeyHashesToTheToken) {
  const std::string p_skey = p_skey_for("10001"), skey = skey_for("10001");
  const std::string p_tk = std::to_string(request_token(p_skey)), tk = std::to_string(request_token(skey));
  using Cookies = std::map<std::string, std::string>;
  // Signed in means a uin or p_uin cookie names a valid number and g_tk equals request_token of
  // the chosen key. Failing cases: the wrong key's token, an empty or extended token, no uin
  // cookie, a non-digit uin, or no key. In the last, 5381, the empty key's token, is still
  // refused.
  const struct {
    Cookies cookies;
    std::string g_tk;
    std::string qq;  // empty: not signed in
  } cases[] = {
      {{{"uin", "o0000010001"}, {"p_skey", p_skey}, {"skey", skey}}, p_tk, "10001"},
      // p_skey is the key whenever it is there; skey only without it.
      {{{"uin", "o0000010001"}, {"p_skey", p_skey}, {"skey", skey}}, tk, ""},
      {{{"uin", "o0000010001"}, {"skey", skey}}, tk, "10001"},
      {{{"p_uin", "o0000010001"}, {"p_skey", p_skey}}, p_tk, "10001"},
      {{{"uin", "o0000010001"}, {"p_skey", p_skey}}, "", ""},
      {{{"uin", "o0000010001"}, {"p_skey", p_skey}}, p_tk + "0", ""},
      {{{"p_skey", p_skey}}, p_tk, ""},
      {{{"uin", "oabc"}, {"p_skey", p_skey}}, p_tk, ""},
      {{{"uin", "o0000010001"}}, "5381", ""},
      {{}, "5381", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(signed_in_qq(c.cookies, c.g_tk), c.qq) << c.g_tk;
}

TEST(SignInTest, CookieHeaderSplitsIntoNamesAndValues) {
  using Cookies = std::map<std::string, std::string>;
  // Pairs split at ';' with or without a following space, at the first '=' so a value may hold
  // '='. Values are trimmed, so "p_skey= x " gives "x".
  EXPECT_EQ(parse_cookie_header("uin=o0000010001; skey=@ab=c;p_skey= x "),
            (Cookies{{"uin", "o0000010001"}, {"skey", "@ab=c"}, {"p_skey", "x"}}));
  // The first of duplicate names wins. Parts without '=' or with an empty name are dropped, and an
  // empty header gives an empty map.
  EXPECT_EQ(parse_cookie_header("uin=a; uin=b; junk; =v;"), (Cookies{{"uin", "a"}}));
  EXPECT_TRUE(parse_cookie_header("").empty());
}

}  // namespace
}  // namespace qzsim
