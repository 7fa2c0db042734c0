/*
 * Checks the simulated sign-in pages over HTTP. The xlogin form must carry the number field
 * prefilled with 10001, the go button and the sim_sign_in action, and set no cookies. A good
 * number redirects home with four session cookies, while bad numbers and a faulted request set
 * none.
 */
#include "sign_in.h"
#include "sim_test.h"

#include <regex>

namespace qzsim::testing {
namespace {

// The Set-Cookie header values of a header block, in order.
std::vector<std::string> set_cookies(const std::string &headers) {
  std::vector<std::string> out;
  // Matches the header name case-insensitively at the start of the block or after a line feed. It
  // captures the value up to CR or LF.
  static const std::regex line("(?:^|\\n)set-cookie: *([^\\r\\n]*)", std::regex::icase);
  for (auto it = std::sregex_iterator(headers.begin(), headers.end(), line); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

using SignInPageTest = SimTest;

TEST_F(SignInPageTest, SignInPageHasTheNumberFieldAndTheButton) {
  for (const std::string target : {"/cgi-bin/xlogin", "/cgi-bin/xlogin?appid=549000912&daid=5&style=22"}) {
    const HttpResult r = get(target);
    EXPECT_EQ(r.status, 200) << target;
    EXPECT_NE(r.headers.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(r.body.find("id=\"uin\" name=\"uin\" value=\"10001\""), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("id=\"go\""), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("action=\"/cgi-bin/sim_sign_in\""), std::string::npos) << r.body;
    EXPECT_TRUE(set_cookies(r.headers).empty());
  }
}

TEST_F(SignInPageTest, SigningInSetsTheSessionCookiesAndGoesHome) {
  const HttpResult r = get("/cgi-bin/sim_sign_in?uin=10001");
  EXPECT_EQ(r.status, 302);
  EXPECT_NE(r.headers.find("Location: /\r\n"), std::string::npos) << r.headers;
  // uin and p_uin hold "o" plus the number padded to ten digits, so 10001 becomes o0000010001. The
  // key values come from the same helpers sign_in_test checks.
  const std::vector<std::string> expected = {
      "uin=o0000010001; Path=/",
      "skey=" + skey_for("10001") + "; Path=/",
      "p_uin=o0000010001; Path=/",
      "p_skey=" + p_skey_for("10001") + "; Path=/",
  };
  EXPECT_EQ(set_cookies(r.headers), expected);
}

TEST_F(SignInPageTest, BadNumbersSetNoCookies) {
  // Rejected inputs: empty, letters, a leading zero, 4 digits, 12 digits and a trailing letter.
  // Each gives 400.
  for (const std::string qq : {"", "abc", "0010001", "1234", "123456789012", "10001x"}) {
    const HttpResult r = get("/cgi-bin/sim_sign_in?uin=" + url_encode(qq));
    EXPECT_EQ(r.status, 400) << qq;
    EXPECT_TRUE(set_cookies(r.headers).empty()) << qq;
  }
}

TEST_F(SignInPageTest, FaultedSignInSetsNoCookies) {
  // The status:503*1 rule applies once. The faulted answer carries no Set-Cookie.
  add_fault("sim_sign_in=status:503*1");
  const HttpResult r = get("/cgi-bin/sim_sign_in?uin=10001");
  EXPECT_EQ(r.status, 503);
  EXPECT_TRUE(set_cookies(r.headers).empty());
}

}  // namespace
}  // namespace qzsim::testing
