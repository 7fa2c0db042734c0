#pragma once
// A cookie for a test's session: its domain, name and value, path "/", and
// an expiry (0: for the session only); and a check that two cookies are one.

#include <gtest/gtest.h>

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

// Every field of `got` is that of `expected`.
inline void ExpectSameCookie(const Cookie& got, const Cookie& expected) {
  SCOPED_TRACE(expected.name);
  EXPECT_EQ(got.domain, expected.domain);
  EXPECT_EQ(got.path, expected.path);
  EXPECT_EQ(got.name, expected.name);
  EXPECT_EQ(got.value, expected.value);
  EXPECT_EQ(got.secure, expected.secure);
  EXPECT_EQ(got.httpOnly, expected.httpOnly);
  EXPECT_EQ(got.expires, expected.expires);
}

}  // namespace qz::test
