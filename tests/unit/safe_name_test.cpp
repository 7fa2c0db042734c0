#include "platform/safe_name.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace qz {
namespace {

TEST(SafeName, Table) {
  struct Case {
    std::string name, suffix, expected;
  } cases[] = {
      {G("春游"), "3.jpg", G("春游") + "3.jpg"},  // safe names stay byte for byte
      {"plain", "", "plain"},
      {"a:b", "", "a_b"},
      {"a?b*c", "1.html", "a_b_c1.html"},
      {"..\\..\\x", "", ".._.._x"},
      {"C:\\x", "", "C__x"},
      {"/etc/x", "", "_etc_x"},
      {"a<b>c|d\"e", "", "a_b_c_d_e"},
      {"tab\there", "", "tab_here"},
      {".", "", "_"},
      {"..", "", "__"},
      {"name. ", "", "name__"},
      {"", "", "_"},
      {"", "1.html", "1.html"},
      {"   ", "", "___"},
      {"CON", "", "_CON"},
      {"con.txt", "", "_con.txt"},
      {"Nul", ".jpg", "_Nul.jpg"},
      {"COM1", "", "_COM1"},
      {"LPT9.log", "", "_LPT9.log"},
      {"COM0", "", "COM0"},
      {"CONSOLE", "", "CONSOLE"},
      {"CON", "1.html", "CON1.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeName(c.name, c.suffix), c.expected) << c.name;
}

TEST(SafeName, SecondByteOfCharacterIsNotForbidden) {
  // A GBK character whose second byte is "\" or "|" is a whole character.
  const std::string name = "\x81\x5C\x81\x7C";
  EXPECT_EQ(SafeName(name), name);
  // A lone lead byte at the end is half a character.
  EXPECT_EQ(SafeName("ab\xB0"), "ab_");
}

TEST(SafeName, LongNamesAreCutAtACharacterBoundaryBeforeTheSuffix) {
  std::string longName;
  for (int i = 0; i < 150; ++i) longName += G("长");  // 300 bytes
  const std::string out = SafeName(longName, "12.html");
  EXPECT_EQ(out.size(), kMaxNameBytes + 7);
  EXPECT_TRUE(out.ends_with("12.html"));
  EXPECT_EQ(gbk::toUtf8(out).find("\xEF\xBF\xBD"), std::string::npos);  // no half character
  EXPECT_LT(gbk::toUtf8(out).size(), 255u);
}

}  // namespace
}  // namespace qz
