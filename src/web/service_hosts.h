#pragma once
// Every address the program requests on its own is built here from one table
// of hosts. QZDL_SERVICE (for example http://127.0.0.1:8080) replaces the
// scheme and host of every entry, keeping path and query, so the whole program
// can be pointed at the simulated service.

#include <string>
#include <string_view>

namespace qz {

enum class Host {
  Blog,           // title list, article and comment pages
  AlbumList,      // album list
  PhotoList,      // photo lists
  Portrait,       // nickname
  Emoticon,       // emoticon pictures in comments
  PersonalSpace,  // commenters' spaces linked from comments
  WebContact,     // the chat link
  Publisher,      // version page, statistics page, home page
  Counter,        // page-counter script in generated pages
  // The signed-in interface: every request goes through the proxy path of
  // the space's host (/proxy/domain/INNER-HOST/...), with the session's cookies.
  UserProxy,
  SignIn,  // the service's own sign-in page (the window's sign-in)
};

class ServiceHosts {
 public:
  // Reads QZDL_SERVICE from the environment.
  static ServiceHosts FromEnvironment();
  // `override` empty: the real hosts.
  explicit ServiceHosts(std::string override = {});

  // Scheme and host of one entry, without a trailing slash.
  std::string Origin(Host host) const;
  // Origin + path and query (which start with "/").
  std::string Url(Host host, std::string_view pathAndQuery) const;

  // The host name of an entry's real origin (no scheme, no port), whatever
  // the override: the cookies of a session are chosen by it.
  static std::string RealHostName(Host host);
  // The host name of the override (no scheme, no port); empty without one.
  std::string OverrideHostName() const;

  // The three domains the title-list request passes as parameters.
  static constexpr std::string_view kStyleDomain = "qzonestyle.gtimg.cn";
  static constexpr std::string_view kImageDomain = "qzs.qq.com";
  static constexpr std::string_view kBlogDomain = "b.qzone.qq.com";

  // Fixed addresses of the generated pages and the windows.
  std::string PublisherHome() const { return Url(Host::Publisher, "/"); }
  std::string CounterScript() const { return Url(Host::Counter, "/counter.js"); }
  std::string EmoticonBase() const { return Url(Host::Emoticon, "/qzone/em/"); }
  std::string PersonalSpaceBase() const { return Url(Host::PersonalSpace, "/"); }

 private:
  std::string override_value_;
};

}  // namespace qz
