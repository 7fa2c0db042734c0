/*
 * Checks RegexObject through All, which collects the text of each match. A lazy group runs across
 * CR and LF, SearchAll gives whole matches that do not overlap, a failed Compile leaves the
 * earlier pattern in force, matching is case-sensitive, and GBK patterns whose second bytes look
 * like regex punctuation still match literally.
 */
#include "web/regex_object.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace qz {
namespace {

std::vector<std::string> All(RegexObject& re, const std::string& text) {
  std::vector<std::string> out;
  for (const auto& r : re.SearchAll(text)) out.push_back(MatchText(r, text));
  return out;
}

TEST(RegexObject, LazyMatchRunsAcrossLineBreaks) {
  RegexObject re;
  ASSERT_TRUE(re.Compile("false;(.*?)x"));
  EXPECT_EQ(All(re, "false;a\r\nb\nx false;cx"), (std::vector<std::string>{"false;a\r\nb\nx", "false;cx"}));
}

TEST(RegexObject, MatchesDoNotOverlapAndAreWhole) {
  RegexObject re;
  re.Compile("a(b)?a");
  // After the "aa" at 0 to 2, the search resumes at 2 and finds the second "aa".
  EXPECT_EQ(All(re, "aaaa"), (std::vector<std::string>{"aa", "aa"}));
  // The optional group takes the b, giving "aba"; the last "a" alone cannot match.
  EXPECT_EQ(All(re, "abaa"), (std::vector<std::string>{"aba"}));
}

TEST(RegexObject, FailedCompileKeepsPreviousPattern) {
  RegexObject re;
  EXPECT_TRUE(All(re, "abc").empty());  // nothing compiled yet
  ASSERT_TRUE(re.Compile("b"));
  EXPECT_FALSE(re.Compile("(unclosed"));
  EXPECT_EQ(All(re, "abcb"), (std::vector<std::string>{"b", "b"}));
}

TEST(RegexObject, CaseSensitiveAndEmptyText) {
  RegexObject re;
  re.Compile("<id>(.*?)</total>");
  EXPECT_TRUE(All(re, "<ID>1</TOTAL>").empty());
  EXPECT_TRUE(All(re, "").empty());
}

TEST(RegexObject, GbkPatternWithPunctuationTrailByteStaysLiteral) {
  // 0x5C ("\") and 0x7C ("|") occur as second bytes of GBK characters.
  const std::string marker =
      "\x81\x5C"
      "\x81\x7C";
  RegexObject re;
  ASSERT_TRUE(re.Compile("<" + marker + ">"));
  const std::string text = "x<" + marker + ">y";
  EXPECT_EQ(All(re, text), (std::vector<std::string>{"<" + marker + ">"}));
}

TEST(RegexObject, TitleRecordPatternInGbk) {
  RegexObject re;
  re.Compile(G("false;(.*?)<!-- 右边功能选项 -->"));
  const std::string page = G("x false;A\n<!-- 右边功能选项 --> y false;B<!-- 右边功能选项 -->");
  EXPECT_EQ(All(re, page).size(), 2u);
}

}  // namespace
}  // namespace qz
