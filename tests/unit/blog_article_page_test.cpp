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
