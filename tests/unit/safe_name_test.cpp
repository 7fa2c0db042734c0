#include "platform/safe_name.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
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

TEST(SafeName, PairsThatAreNoCharacterCannotHideASeparator) {
  // A lead byte followed by a byte that does not complete a GBK character
  // converts to a replacement mark and that byte on its own; kept as a pair,
  // "/" or "\\" would then separate path components on the host.
  const std::string names[] = {
      "\x81/..\x81/..\x81/x",           // "/" is never a second byte
      "\xA1\x5C..\xA1\x5C..\xA1\x5Cx",  // an unassigned pair ending in "\\"
      "\xFE\x5C..\xFE\x5Cx",
      "\x80\x5C..",  // 0x80 and 0xFF lead no character
      "\xFF/..",
      "\x81\x7F\x81\x1F",  // DEL and a control byte as second bytes
      "..\x81",
      "\x9C.",  // the first input the safe-name fuzz target found
  };
  for (const std::string& name : names) {
    const std::string safe = SafeName(name, "1.jpg");
    const std::string host = files::HostPath("root\\" + safe);
    EXPECT_EQ(host.find('/'), 4u) << host;
    EXPECT_EQ(host.find('/', 5), std::string::npos) << host;
    EXPECT_EQ(gbk::toUtf8(safe).find("\xEF\xBF\xBD"), std::string::npos) << host;  // every pair converts
    EXPECT_EQ(SafeName(safe, ""), safe) << host;                                   // the result is itself safe
  }
  EXPECT_EQ(SafeName("\x81/..", "1"), "__..1");
  EXPECT_EQ(SafeName("\xA1\x5Cx"), "__x");
  EXPECT_EQ(SafeName(G("春") + "\x81"), G("春") + "_");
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
