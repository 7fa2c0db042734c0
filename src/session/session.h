#pragma once
// A signed-in visit to the service: the cookies its sign-in page set. An
// empty session means nobody is signed in and the actions speak the classic,
// public interface. The cookie values are secrets: they go into request
// headers and, when the user asks to be remembered, into a file only the
// owner can read — never into a download, a log or a message.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct Cookie {
  std::string domain;  // as set: "qq.com" or ".qq.com" (both match subdomains)
  std::string path = "/";
  std::string name;
  std::string value;
  bool secure = false;
  bool httpOnly = false;
  int64_t expires = 0;  // seconds since 1970; 0 for a cookie of the session only
};

struct Session {
  std::vector<Cookie> cookies;

  bool empty() const { return cookies.empty(); }
  // The value of the first cookie called `name`; empty when there is none.
  std::string Value(std::string_view name) const;
  // The signed-in QQ number as decimal digits without leading zeros (from
  // the uin cookie, "o0123456" → "123456", else p_uin); empty when unknown.
  std::string Uin() const;
  // The Cookie request header's value for a request to `host` (a host name
  // without port): every cookie whose domain is the host or a parent of it,
  // as "name=value; name=value".
  std::string CookieHeader(std::string_view host) const;
  // Adds or replaces (same name, domain and path) one cookie.
  void Set(Cookie cookie);
};

// The request token the signed-in interface expects in its g_tk parameter:
// the 5381 string hash over p_skey, or skey when there is no p_skey;
// 5381 for a session with neither.
uint32_t RequestToken(const Session& session);
uint32_t RequestToken(std::string_view key);

}  // namespace qz
