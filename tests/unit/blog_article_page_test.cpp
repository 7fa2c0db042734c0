// What the post pass cuts out of an article page: the body and the picture
// addresses, as the markers and the picture pattern find them.

#include "blog/article_page.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "shell/shared_state.h"

namespace qz::blog {
namespace {

TEST(ArticleBody, IsCutBetweenTheMarkersOrNamesTheMissingOne) {
  struct Case {
    std::string page, body;  // UTF-8
  } cases[] = {
      {"a<!-- 日志内容 开始 --><p>正文</p><!-- 日志内容 结束 -->z", "<p>正文</p>"},
      {"<!-- 日志内容 开始 --><!-- 日志内容 结束 -->", ""},
      {"<html>404</html>", "未找到左边内容"},
      {"", "未找到左边内容"},
      {"<!-- 日志内容 开始 --><p>cut off", "未找到右边内容"},
      {"<!-- 日志内容 结束 --><!-- 日志内容 开始 -->x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(gbk::toUtf8(ArticleBody(G(c.page))), c.body) << c.page;
}

// `utf8` in GBK, each "{0}" a zero byte.
std::string Answer(const std::string& utf8) {
  std::string gbk = G(utf8);
  for (size_t at = gbk.find("{0}"); at != std::string::npos; at = gbk.find("{0}", at)) gbk.replace(at, 3, 1, '\0');
  return gbk;
}

TEST(IsArticleAnswer, TellsAPageFromATransferGoneWrong) {
  struct Case {
    std::string answer;  // UTF-8, "{0}" for a zero byte
    bool page;
  } cases[] = {
      {"<html><!-- 日志内容 开始 --><p>正文</p><!-- 日志内容 结束 --></html>", true},
      {"<!-- 日志内容 开始 --><!-- 日志内容 结束 -->", true},
      // Neither marker: a page of markup says the article is not there.
      {"<html><title>日志不存在</title></html>", true},
      {"<HTML><BODY>404</BODY></HTML>", true},
      // Not a page at all.
      {"", false},
      {"\x01\x7f<htm", false},
      {"<html>{0}</html>", false},
      {"<!-- 日志内容 开始 --><p>正{0}文</p><!-- 日志内容 结束 -->", false},
      // Markers that cut out no body.
      {"<html><!-- 日志内容 开始 --><p>cut off", false},
      {"<html><p>x</p><!-- 日志内容 结束 --></html>", false},
      {"<!-- 日志内容 结束 --><!-- 日志内容 开始 -->x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsArticleAnswer(Answer(c.answer)), c.page) << c.answer;
  EXPECT_TRUE(HoldsArticleBody(G("<!-- 日志内容 开始 -->")));
  EXPECT_FALSE(HoldsArticleBody(G("<html><title>日志不存在</title></html>")));
}

std::vector<std::string> Pictures(const std::string& page) {
  SharedState st;
  st.g_pageText = page;
  std::vector<std::string> out;
  const int count = st.SearchPage(PicturePattern());
  for (int k = 1; k <= count; ++k) out.push_back(PictureAddress(st.Match(k)));
  return out;
}

TEST(PicturePattern, FindsTheAddressesInTextOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Pictures(R"(<p><img src="http://p/1.jpg" style="a"></p><p><img src="http://p/2.jpg" style="b"></p>)"),
            (V{"http://p/1.jpg", "http://p/2.jpg"}));
  // Across line breaks; the same address twice gives two entries.
  EXPECT_EQ(Pictures("<p><img\r\nsrc=\"http://p/1.jpg\" style=\"a\">\n<b><img src=\"http://p/1.jpg\" style=\"\">"),
            V{"http://p/1.jpg"});  // "<img\r\n" is not "<img ": the first tag has no match
  EXPECT_EQ(Pictures(R"(<b><img src="http://p/1.jpg" style=""><i><img src="http://p/1.jpg" style="">)"),
            (V{"http://p/1.jpg", "http://p/1.jpg"}));
  // A tag without a style attribute runs on to the next " style=", and the tag
  // inside that stretch gets no match of its own.
  EXPECT_EQ(Pictures(R"(<b><img src="http://p/1.jpg" alt=""><i><img src="http://p/2.jpg" style="">)"),
            V{"http://p/1.jpg"});
  // "<img " not directly after ">" is no picture.
  EXPECT_EQ(Pictures(R"(<p> <img src="http://p/1.jpg" style="">)"), V{});
  // The address ends at the first double quote that a blank follows, not at
  // the one that closes the attribute.
  EXPECT_EQ(Pictures(R"(<b><img src="http://p/1.jpg"><i> <img src="http://p/2.jpg" style="">)"),
            V{"http://p/1.jpg\"><i> <img src=\"http://p/2.jpg"});
  EXPECT_EQ(Pictures(R"(<p><img alt="x" src="http://p/a"b.jpg" width=1 style="">)"), V{"http://p/a\"b.jpg"});
}

}  // namespace
}  // namespace qz::blog
