/*
 * Checks CameWhole against a table of HttpResult states. A transfer counts as whole only when it
 * was requested and complete and got a status from 200 to 399; a missing client or connection, a
 * zero status, 400 and above, or a body cut short of its length all fail.
 */
#include "album/photo_transfer.h"

#include <gtest/gtest.h>

namespace qz::album {
namespace {

TEST(PhotoTransfer, WhatCountsAsFailed) {
  struct Case {
    bool requested, complete;
    long status;
    bool failed;
  } cases[] = {
      {true, true, 200, false}, {true, true, 204, false}, {true, true, 304, false},
      {false, false, 0, true},  // no client
      {true, false, 0, true},   // no connection
      {true, true, 0, true},    // no status line
      {true, true, 404, true},  {true, true, 500, true},  {true, true, 399, false},
      {true, true, 400, true},  {true, false, 200, true},  // cut short of its announced length
  };
  for (const auto& c : cases) {
    HttpResult r;
    r.requested = c.requested;
    r.complete = c.complete;
    r.status = c.status;
    EXPECT_EQ(CameWhole(r), !c.failed) << c.requested << c.complete << c.status;
  }
}

}  // namespace
}  // namespace qz::album
