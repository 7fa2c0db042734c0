// The table of service hosts: every real origin written out once more here,
// so a slip in the table cannot ship unnoticed, and the redirection to
// another service that replaces scheme and host of every entry alike.

#include "web/service_hosts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/env_override.h"

namespace qz::test {
namespace {

struct HostCase {
  Host host;
  const char* origin;
};

constexpr HostCase kRealOrigins[] = {
    {Host::Blog, "http://b.qzone.qq.com"},          {Host::AlbumList, "http://alist.photo.qq.com"},
    {Host::PhotoList, "http://plist.photo.qq.com"}, {Host::Portrait, "http://r.qzone.qq.com"},
    {Host::Emoticon, "http://imgcache.qq.com"},     {Host::PersonalSpace, "http://user.qzone.qq.com"},
    {Host::WebContact, "http://wpa.qq.com"},        {Host::Publisher, "http://www.vorlix.example"},
    {Host::Counter, "http://count.vorlix.example"}, {Host::UserProxy, "https://user.qzone.qq.com"},
    {Host::SignIn, "https://xui.ptlogin2.qq.com"},
};

TEST(ServiceHosts, EveryEntryHasItsRealOriginAndKeepsPathAndQuery) {
  const ServiceHosts real;
  std::set<std::string> seen;
  for (const HostCase& c : kRealOrigins) {
    SCOPED_TRACE(c.origin);
    EXPECT_EQ(real.Origin(c.host), c.origin);
    EXPECT_EQ(real.Url(c.host, "/cgi-bin/x?uin=1&v=2"), std::string(c.origin) + "/cgi-bin/x?uin=1&v=2");
    EXPECT_TRUE(seen.insert(c.origin).second) << "two entries share an origin";
  }
  // The blog host is also passed as a parameter of the title list request.
  EXPECT_EQ(real.Origin(Host::Blog), "http://" + std::string(ServiceHosts::kBlogDomain));
}

TEST(ServiceHosts, TheFixedAddressesOfPagesAndWindows) {
  const ServiceHosts real;
  EXPECT_EQ(real.PublisherHome(), "http://www.vorlix.example/");
  EXPECT_EQ(real.CounterScript(), "http://count.vorlix.example/counter.js");
  EXPECT_EQ(real.EmoticonBase(), "http://imgcache.qq.com/qzone/em/");
  EXPECT_EQ(real.PersonalSpaceBase(), "http://user.qzone.qq.com/");
}

TEST(ServiceHosts, ARedirectionReplacesSchemeAndHostOfEveryEntry) {
  for (const char* given : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/", "http://127.0.0.1:8080///"}) {
    SCOPED_TRACE(given);
    const ServiceHosts redirected(given);
    for (const HostCase& c : kRealOrigins) {
      EXPECT_EQ(redirected.Origin(c.host), "http://127.0.0.1:8080");
      EXPECT_EQ(redirected.Url(c.host, "/p?q=1"), "http://127.0.0.1:8080/p?q=1");
    }
    EXPECT_EQ(redirected.PublisherHome(), "http://127.0.0.1:8080/");
  }
}

TEST(ServiceHosts, HostNamesChooseTheCookiesOfARequest) {
  EXPECT_EQ(ServiceHosts::RealHostName(Host::UserProxy), "user.qzone.qq.com");
  EXPECT_EQ(ServiceHosts::RealHostName(Host::Blog), "b.qzone.qq.com");
  EXPECT_EQ(ServiceHosts().OverrideHostName(), "");
  const struct {
    const char* override;
    const char* host;
  } cases[] = {
      {"http://127.0.0.1:8080/", "127.0.0.1"},
      {"http://localhost", "localhost"},
      {"https://user:pw@sim.example:443", "sim.example"},
      {"http://[::1]:9000", "::1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ServiceHosts(c.override).OverrideHostName(), c.host) << c.override;
    // The real host stays what it is when the service is redirected.
    EXPECT_EQ(ServiceHosts(c.override).RealHostName(Host::UserProxy), "user.qzone.qq.com");
  }
}

TEST(ServiceHosts, TheEnvironmentNamesTheService) {
  {
    EnvOverride service("QZDL_SERVICE", "http://127.0.0.1:9/");
    EXPECT_EQ(ServiceHosts::FromEnvironment().Origin(Host::PhotoList), "http://127.0.0.1:9");
  }
  EnvOverride none("QZDL_SERVICE", std::nullopt);
  EXPECT_EQ(ServiceHosts::FromEnvironment().Origin(Host::PhotoList), "http://plist.photo.qq.com");
}

}  // namespace
}  // namespace qz::test
