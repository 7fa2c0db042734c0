/*
 * Maps each Host to a fixed origin and builds request addresses from it. An optional override,
 * read from QZDL_SERVICE, replaces the origin of every host alike. Only RealHostName ignores the
 * override, so session cookies are still chosen by the real host name.
 */
#include "web/service_hosts.h"

#include <cstdlib>

namespace qz {

namespace {

std::string_view RealOrigin(Host host) {
  switch (host) {
    case Host::Blog:
      return "http://b.qzone.qq.com";
    case Host::AlbumList:
      return "http://alist.photo.qq.com";
    case Host::PhotoList:
      return "http://plist.photo.qq.com";
    case Host::Portrait:
      return "http://r.qzone.qq.com";
    case Host::Emoticon:
      return "http://imgcache.qq.com";
    case Host::PersonalSpace:
      return "http://user.qzone.qq.com";
    case Host::WebContact:
      return "http://wpa.qq.com";
    case Host::Publisher:
      return "http://www.vorlix.example";
    case Host::Counter:
      return "http://count.vorlix.example";
    case Host::UserProxy:
      return "https://user.qzone.qq.com";
    case Host::SignIn:
      return "https://xui.ptlogin2.qq.com";
  }
  // Reached only for a value outside the enumerators.
  return "http://localhost";
}

// "scheme://host:port/..." → "host".
std::string HostOfOrigin(std::string_view origin) {
  const size_t scheme = origin.find("://");
  if (scheme != std::string_view::npos) origin.remove_prefix(scheme + 3);
  origin = origin.substr(0, origin.find_first_of("/?#"));
  // Whatever comes before the last '@' is user information, not the host.
  const size_t at = origin.rfind('@');
  if (at != std::string_view::npos) origin.remove_prefix(at + 1);
  if (!origin.empty() && origin.front() == '[') return std::string(origin.substr(1, origin.find(']') - 1));
  return std::string(origin.substr(0, origin.find(':')));
}

}  // namespace

std::string ServiceHosts::RealHostName(Host host) { return HostOfOrigin(RealOrigin(host)); }

std::string ServiceHosts::OverrideHostName() const {
  return override_value_.empty() ? std::string() : HostOfOrigin(override_value_);
}

// An unset variable and an empty one both mean the real hosts.
ServiceHosts ServiceHosts::FromEnvironment() {
  const char* env = std::getenv("QZDL_SERVICE");
  return ServiceHosts(env ? std::string(env) : std::string());
}

ServiceHosts::ServiceHosts(std::string override) : override_value_(std::move(override)) {
  while (!override_value_.empty() && override_value_.back() == '/') override_value_.pop_back();
}

std::string ServiceHosts::Origin(Host host) const {
  // The override stands for every host, scheme included, so an https entry such as UserProxy takes
  // the override's scheme.
  if (!override_value_.empty()) return override_value_;
  return std::string(RealOrigin(host));
}

std::string ServiceHosts::Url(Host host, std::string_view pathAndQuery) const {
  return Origin(host) + std::string(pathAndQuery);
}

}  // namespace qz
