// When the window takes a sign-in as complete, and where it signs in.

#include "session/sign_in_page.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

// A sign-in counts as complete only with both a uin that reads as a nonzero number and a non-empty
// skey or p_skey. A p_uin alone is not enough, and neither is "o000".
TEST(SignInPageTest, CompleteOnceTheNumberAndAKeyAreThere) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> cookies;
    bool complete;
  } cases[] = {
      {"nothing yet", {}, false},
      {"the page's own cookies only", {{"pt_login_sig", "x"}, {"pt_local_token", "1"}}, false},
      {"the number alone", {{"uin", "o0010001"}}, false},
      {"the keys alone", {{"skey", "@k"}, {"p_skey", "pk"}}, false},
      {"number and network key", {{"uin", "o0010001"}, {"skey", "@k"}}, true},
      {"number and spaces key", {{"uin", "o0010001"}, {"p_skey", "pk"}}, true},
      {"a key cleared again", {{"uin", "o0010001"}, {"skey", ""}}, false},
      {"a number that is none", {{"uin", "o000"}, {"skey", "@k"}}, false},
      {"only the spaces' copy of the number", {{"p_uin", "o0010001"}, {"p_skey", "pk"}}, false},
  };
  for (const auto& c : cases) {
    Session s;
    // Every cookie gets the domain ".qq.com", so the cases differ only by cookie name and value.
    for (const auto& [name, value] : c.cookies) {
      Cookie cookie;
      cookie.domain = ".qq.com";
      cookie.name = name;
      cookie.value = value;
      s.Set(cookie);
    }
    EXPECT_EQ(SignInComplete(s), c.complete) << c.what;
  }
}

TEST(SignInPageTest, TheRealPageOrTheSameRequestToTheNamedService) {
  const std::string real = SignInPageUrl(ServiceHosts());
  EXPECT_EQ(real.rfind("https://xui.ptlogin2.qq.com/cgi-bin/xlogin?", 0), 0u) << real;
  EXPECT_NE(real.find("appid=549000912"), std::string::npos);
  // The landing page is one escaped value: its own query must not leak into
  // the sign-in page's.
  EXPECT_NE(real.find("s_url=https%3A%2F%2Fqzs.qzone.qq.com%2F"), std::string::npos);
  // The landing page's query must stay inside the escaped s_url value, never as a raw query of its
  // own.
  EXPECT_EQ(real.find("?para"), std::string::npos);

  const std::string sim = SignInPageUrl(ServiceHosts("http://127.0.0.1:8080"));
  // Given a service base, the URL keeps the real page's path and query and only swaps the scheme
  // and host.
  EXPECT_EQ(sim, "http://127.0.0.1:8080" + real.substr(std::string("https://xui.ptlogin2.qq.com").size()));
}

}  // namespace
}  // namespace qz
