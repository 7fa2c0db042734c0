#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gbk.h"
#include "shell/update_check.h"

namespace qz {
namespace {

TEST(UpdateVersion, PublishedNumbersAgainstOurOwn) {
  struct Case {
    const char* body;  // UTF-8; converted to GBK as the page would carry it
    float read;
    bool newer;
  } cases[] = {
      {"3.2", 3.2f, false},
      // Same nearest float as 3.2: 3.2000000477, 4.77e-8 above ours.
      {"3.2000001", 3.2f, false},
      {"3.2000002", 3.2000002f, true},  // 3.2000002861, 2.86e-7 above
      {"3.21", 3.21f, true},
      {"3.3", 3.3f, true},
      {"3.1", 3.1f, false},
      {"32", 32.0f, true},
      {"３．３", 3.3f, true},
      {"＋３．３", 3.3f, true},
      {"　３．３", 3.3f, true},
      {"－３．３", -3.3f, false},
      {"3.3\r\n<html>4.0</html>", 3.3f, true},
      {"3.3<br>", 3.3f, true},
      {"3.3版", 3.3f, true},
      {"", 0.0f, false},
      {"v3.3", 0.0f, false},
      {"版本3.3", 0.0f, false},
      {"  \t\r\n3.3", 3.3f, true},
      {"+3.3", 3.3f, true},
      {"-3.3", -3.3f, false},
      {".33e1", 3.3f, true},
      {"33e-1", 3.3f, true},
      {"3.3e", 3.3f, true},  // no digit after the letter: the exponent is not taken
      {"3.3e+", 3.3f, true},
      {"3.e1x", 30.0f, true},
      {"4.", 4.0f, true},
      {".", 0.0f, false},
      {"+", 0.0f, false},
      {"- 3.3", 0.0f, false},  // nothing may stand between the sign and the digits
      {"3,3", 3.0f, false},    // the point is the only decimal separator
      {"0x10", 0.0f, false},
      {"１e１", 10.0f, true},
      {"ＩＮＦ", 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const float read = ReadVersionNumber(G(c.body));
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(IsNewerVersion(read), c.newer);
  }
}

TEST(UpdateVersion, SinglePrecisionDecidesNextToOurOwnVersion) {
  // 3.2 through single precision is 3.2000000477: the own version is never
  // newer than itself, while the next float up is.
  EXPECT_FALSE(IsNewerVersion(3.2f));
  EXPECT_TRUE(IsNewerVersion(std::nextafter(3.2f, 4.0f)));
  EXPECT_FALSE(IsNewerVersion(std::nextafter(3.2f, 0.0f)));
}

TEST(UpdateVersion, NumbersBeyondTheFloatRange) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* body;
    float read;
  } cases[] = {
      {"1e39", kInf},
      {"-1e39", -kInf},
      {"1e400", kInf},
      {"1e99999999999999999999", kInf},
      {"0.000001e-400", 0.0f},
      {"1e-400", 0.0f},
      {"-1e-400", -0.0f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-45", std::numeric_limits<float>::denorm_min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const float read = ReadVersionNumber(c.body);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(std::signbit(read), std::signbit(c.read));
  }
  EXPECT_TRUE(IsNewerVersion(ReadVersionNumber("1e400")));
}

TEST(UpdateVersion, FullWidthFormsBecomeAsciiAtCharacterBoundaries) {
  struct Case {
    std::string gbk;
    std::string ascii;
  } cases[] = {
      {G("０１２３４５６７８９．＋－ｅＥ"), "0123456789.+-eE"},
      {G("！～＄　"), "!~$ "},
      // Yen sign and macron share row A3 but are not forms of ASCII.
      {G("￥￣"), G("￥￣")},
      {G("版本３"), G("版本") + "3"},
      // "A3B3" as the trail byte of one character and the lead of the next is
      // not a full-width digit: B0 A3 | B3 33.
      {"\xB0\xA3\xB3"
       "3",
       "\xB0\xA3\xB3"
       "3"},
      // A lone lead byte at the end stays as it is.
      {"3\xA3", "3\xA3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FullWidthToAscii(c.gbk), c.ascii) << gbk::toUtf8(c.gbk);
}

}  // namespace
}  // namespace qz
