#include "web/text_between.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace qz {
namespace {

TEST(TextBetween, Table) {
  struct Case {
    std::string text, left, right, expected;
  } cases[] = {
      {"a<b>c</b>", "<b>", "</b>", "c"}, {"a<b>c</b>", "<b>", "<i>", ""},
      {"a<b></b>", "<b>", "</b>", ""},  // right marker follows directly
      {"x=1;y=2;", "y=", ";", "2"},     // right searched after left
      {"[1][2]", "[", "]", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextBetween(c.text, c.left, c.right), c.expected) << c.text;
}

TEST(TextBetween, MissingLeftMarkerCutsFromLengthOfLeftMinusOne) {
  // p = -1, so the rest starts at byte length(left) - 1 = 2: "bcd;e".
  EXPECT_EQ(TextBetween("abcd;e", "xyz", ";"), "bcd");
  // length(left) - 1 below 1: the rest is empty.
  EXPECT_EQ(TextBetween("abcd;e", "x", ";"), "");
}

TEST(TextBetweenChecked, Table) {
  struct Case {
    std::string text, left, right, expected;
    bool found;
  } cases[] = {
      {"a<b>c</b>", "<b>", "</b>", "c", true},
      {"</b>a<b>c", "<b>", "</b>", "", true},  // right before left: empty, found
      {"abc", "<b>", "</b>", std::string(kLeftNotFound), false},
      {"abc", "<b>", "c", std::string(kLeftNotFound), false},
      {"<b>abc", "<b>", "</b>", std::string(kRightNotFound), false},
  };
  for (const auto& c : cases) {
    bool found = !c.found;
    EXPECT_EQ(TextBetweenChecked(c.text, c.left, c.right, found), c.expected) << c.text;
    EXPECT_EQ(found, c.found) << c.text;
  }
  EXPECT_EQ(std::string(kLeftNotFound), G("未找到左边内容"));
  EXPECT_EQ(std::string(kRightNotFound), G("未找到右边内容"));
}

TEST(TextBetween, MarkerAcrossCharacterBoundaryIsNotFound) {
  // "\xB0\xA1" "\xA1\xB0": the marker A1 A1 straddles the two characters.
  const std::string text = "<\xB0\xA1\xA1\xB0>";
  bool found = true;
  TextBetweenChecked(text, "\xA1\xA1", ">", found);
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace qz
