// The comment block's pieces: the count read from the article page, the
// pages it costs, the fragment of one comment page and the transformation.

#include "blog/comment_block.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace qz::blog {
namespace {

TEST(CommentCount, IsCutBetweenReplynumAndCategory) {
  struct Case {
    std::string page;
    int count;
  } cases[] = {
      {"x\"replynum\":16,\n\"category\":\"a\"", 16},
      {"\"replynum\":0,\n\"category\"", 0},
      {"\"replynum\":123456,\r\"category\"", 123456},
      {"\"replynum\":16,\n", 0},                 // no "category": the not-found text reads as 0
      {"\"category\":1 \"replynum\":16,\n", 0},  // markers in the wrong order
      {"<html>error</html>", 0},
      {"", 0},
      {"\"replynum\":abc,\n\"category\"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CommentCount(c.page), c.count) << c.page;
}

TEST(CommentPageCount, RoundsUpToWholePages) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {14, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {-5, 0}, {-30, -2}};
  for (const auto& [count, pages] : cases) EXPECT_EQ(CommentPageCount(count), pages) << count;
}

TEST(CommentFragment, DropsTheThreeBytesAfterTheListName) {
  EXPECT_EQ(CommentFragment(R"({"data":{"replylist":[{"a":1},{"b":2}]}})"), R"({"a":1},{"b":2}])");
  EXPECT_EQ(CommentFragment(R"({"replylist":[]}})"), "]");
  EXPECT_EQ(CommentFragment(R"({"replylist":}})"), "");  // three bytes or fewer leave nothing
  EXPECT_EQ(CommentFragment(""), "");
}

TEST(IsCommentPage, NeedsTheListClosedAndNoZeroByte) {
  using namespace std::string_literals;
  struct Case {
    std::string answer;
    bool page;
  } cases[] = {
      {R"({"data":{"replylist":[{"replyid":1}]}})", true},
      {R"({"data":{"replylist":[]}})", true},
      {"", false},
      // The service's error answer for a post it does not have: no list.
      {R"({"code":-4016,"subcode":0,"message":"x"})", false},
      // The list left open, or closed only before its name.
      {R"({"data":{"replylist":[{"replyid":1}])", false},
      {R"(}}{"data":{"replylist":[{"replyid":1}])", false},
      // A zero byte anywhere: the page text stops there.
      {"{\"data\":{\"replylist\":[{\"replyid\":1}\0]}}"s, false},
      // Noise that happens to hold the name.
      {"\x9c\xb2replylist\x01\xff", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCommentPage(c.answer), c.page) << c.answer;
}

TEST(CommentsToHtml, RunsTheStepsInTheirOrder) {
  const ServiceHosts hosts("http://sim.test:8080");
  const std::string div = R"(<div style=" margin:5px auto; padding:5px;border:1px solid #DFDFDF;">)";
  struct Case {
    const char* what;
    std::string raw;       // UTF-8
    std::string expected;  // UTF-8
  } cases[] = {
      {"punctuation goes before the keys are replaced", R"({"replyid":1,"nick":"Bob"})",
       div + "回复1\"><br>回复来自：Bob</div>"},
      {"a longer key is replaced before the key inside it", R"({"replynick":"Ann","replyuin":7,"replytime":"9"})",
       div + "\">评论来自： Ann><p align=\"right\"><a href=\"http://sim.test:8080/7：<a9</div>"},
      {"a comment word that holds a key is rewritten", R"({"content":"timetable content"})",
       div + ">：</a><atable>：</div>"},
      {"emoticons become pictures of the emoticon host", R"({"content":"hi[em]e100[/em]"})",
       div + ">：hi<img src=\"http://sim.test:8080/qzone/em/e100.gif\" /></div>"},
      {"blanks, colons, commas, quotes and line feeds go; CR stays", "{\"uin\": 1,\r\n\"ismy\":0}",
       div + "<a href=\"http://sim.test:8080/1\r<0</div>"},
      {"brackets go last", "[x],{a}]", "x" + div + "a</div>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(gbk::toUtf8(CommentsToHtml(G(c.raw), hosts)), c.expected);
  }
}

TEST(CommentsToHtml, KeepsBracketBytesInsideCharacters) {
  // "\x81\x5b" and "\x81\x5d" are two-byte characters whose second bytes are
  // "[" and "]": only whole brackets go.
  const ServiceHosts hosts("http://sim.test:8080");
  EXPECT_EQ(CommentsToHtml("\x81\x5b[\x81\x5d]", hosts), "\x81\x5b\x81\x5d");
}

}  // namespace
}  // namespace qz::blog
