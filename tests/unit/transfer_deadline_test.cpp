// The time bound of a transfer: the floor, or the announced size at 8 KiB a
// second when longer; with no size announced, the bytes so far stand in.
// Times are handed in, never waited for.

#include "web/transfer_deadline.h"

#include <gtest/gtest.h>

#include <limits>

#include "web/http_client.h"

namespace qz {
namespace {

TEST(TransferDeadline, AllowedTimeIsTheFloorOrTheSizeAtTheFloorRate) {
  struct Case {
    const char* name;
    long floorSeconds;
    long long announced;  // 0 or less: nothing announced
    long long received;
    long long allowedMs;
  };
  constexpr long long kGiB = 1LL << 30;
  const Case cases[] = {
      {"nothingYet", 60, 0, 0, 60000},
      {"unknownSizeSlow", 60, -1, 36000, 60000},
      {"smallPicture", 60, 20000, 0, 60000},
      {"exactlyTheFloor", 60, 60 * 8192, 0, 60000},
      {"justOverTheFloor", 60, 60 * 8192 + 8192, 0, 61000},
      {"fractionOfASecond", 2, 20000, 1000, 2441},
      {"gigabyte", 60, kGiB, 0, 131072000},
      {"announcedWinsOverReceived", 60, kGiB, 1000, 131072000},
      // Unknown size: the bytes so far grow the bound only past the floor rate.
      {"unknownSizeFast", 60, 0, kGiB, 131072000},
      {"smallFloor", 1, 100, 100, 1000},
      {"largestLength", 60, std::numeric_limits<long long>::max(), 0,
       std::numeric_limits<long long>::max() / 8192 * 1000 + 999},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AllowedTransferMs(c.floorSeconds, c.announced, c.received), c.allowedMs) << c.name;
}

TEST(TransferDeadline, PassesOnlyAfterTheAllowedTimeFromTheFirstStart) {
  using namespace std::chrono_literals;
  const TransferDeadline::Clock::time_point t0{};
  TransferDeadline deadline(2);
  // Waiting for a connection costs the transfer nothing.
  EXPECT_FALSE(deadline.Passed(t0 + 1h, 0, 0));
  deadline.Start(t0);
  EXPECT_FALSE(deadline.Passed(t0 + 2000ms, 0, 0));
  EXPECT_TRUE(deadline.Passed(t0 + 2001ms, 0, 0));
  // A size announced by the header lengthens the bound: 40000 bytes take 4882 ms.
  EXPECT_FALSE(deadline.Passed(t0 + 4000ms, 40000, 2400));
  EXPECT_TRUE(deadline.Passed(t0 + 4883ms, 40000, 2400));
  // A redirect's request does not start the clock again.
  deadline.Start(t0 + 3s);
  EXPECT_TRUE(deadline.Passed(t0 + 2001ms + 1s, 0, 0));
}

TEST(TransferDeadline, FloorSettingsAreWholeSecondsInRange) {
  for (const char* bad : {"0", "-1", "", "x", "2s", " 2", "+2", "86401", "99999999999999999999", "2.5"})
    EXPECT_FALSE(ParseTransferSeconds(bad).has_value()) << bad;
  EXPECT_EQ(ParseTransferSeconds("1"), 1);
  EXPECT_EQ(ParseTransferSeconds("60"), 60);
  EXPECT_EQ(ParseTransferSeconds("86400"), 86400);
}

}  // namespace
}  // namespace qz
