/*
 * Keeps a session's cookies and derives what requests need from them. DomainMatches picks the
 * cookies CookieHeader sends, and Set keeps one cookie per name, domain and path. RequestToken
 * hashes the sign-in key.
 */
#include "session/session.h"

#include <algorithm>

namespace qz {
namespace {

std::string_view WithoutLeadingDot(std::string_view domain) {
  return !domain.empty() && domain.front() == '.' ? domain.substr(1) : domain;
}

// Whether a cookie set for `domain` goes with a request to `host`.
bool DomainMatches(std::string_view domain, std::string_view host) {
  domain = WithoutLeadingDot(domain);
  if (domain.empty() || host.size() < domain.size()) return false;
  auto equal = [](char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  };
  if (!std::equal(domain.rbegin(), domain.rend(), host.rbegin(), equal)) return false;
  // A match must end at a label boundary: ".qq.com" goes to "user.qq.com" but not to "evilqq.com",
  // whose byte before "qq.com" is 'l'.
  return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

std::string Session::Value(std::string_view name) const {
  for (const Cookie& c : cookies)
    if (c.name == name) return c.value;
  return {};
}

std::string Session::Uin() const {
  for (const char* name : {"uin", "p_uin"}) {
    std::string v = Value(name);
    size_t i = 0;
    // One leading 'o' and then the zeros are dropped; a value of only zeros leaves no digits and
    // falls through to p_uin.
    if (i < v.size() && (v[i] == 'o' || v[i] == 'O')) ++i;
    while (i < v.size() && v[i] == '0') ++i;
    std::string digits = v.substr(i);
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return digits;
  }
  return {};
}

std::string Session::CookieHeader(std::string_view host) const {
  std::string header;
  for (const Cookie& c : cookies) {
    // Only the domain is matched; path, secure flag and expiry are not consulted.
    if (!DomainMatches(c.domain, host)) continue;
    if (!header.empty()) header += "; ";
    header += c.name + "=" + c.value;
  }
  return header;
}

void Session::Set(Cookie cookie) {
  for (Cookie& c : cookies) {
    // Domains compare without their leading dot, so ".qq.com" replaces "qq.com", and the replaced
    // cookie keeps its place in the list.
    if (c.name == cookie.name && WithoutLeadingDot(c.domain) == WithoutLeadingDot(cookie.domain) &&
        c.path == cookie.path) {
      c = std::move(cookie);
      return;
    }
  }
  cookies.push_back(std::move(cookie));
}

uint32_t RequestToken(std::string_view key) {
  uint32_t hash = 5381;
  // This computes hash * 33 + c, wrapping in 32 bits: "a" gives 5381 * 33 + 97 = 177670.
  for (unsigned char c : key) hash += (hash << 5) + c;
  return hash & 0x7fffffff;
}

uint32_t RequestToken(const Session& session) {
  std::string key = session.Value("p_skey");
  if (key.empty()) key = session.Value("skey");
  return RequestToken(key);
}

}  // namespace qz
