#pragma once
// A cookie for a test's session: its domain, name and value, path "/", and
// an expiry (0: for the session only).

#include <cstdint>
#include <string>

#include "session/session.h"

namespace qz::test {

inline Cookie MakeCookie(std::string domain, std::string name, std::string value, int64_t expires = 0) {
  Cookie c;
  c.domain = std::move(domain);
  c.name = std::move(name);
  c.value = std::move(value);
  c.expires = expires;
  return c;
}

}  // namespace qz::test
