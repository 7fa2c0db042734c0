// Whether an answer to a listing request is a list at all: a list with
// nothing in it (an account without posts or albums, an album without photos,
// a space closed to visitors) against an answer that is no list (nothing,
// random bytes, an error page, a page cut off, a zero byte in it).

#include <gtest/gtest.h>

#include "album/list_answer.h"
#include "blog/title_list_answer.h"
#include "platform/gbk.h"

namespace qz {
namespace {

// `utf8` in GBK, each "{0}" a zero byte, each "{lead}" a lone GBK lead byte.
std::string Answer(const std::string& utf8) {
  std::string gbk = G(utf8);
  for (size_t at = gbk.find("{0}"); at != std::string::npos; at = gbk.find("{0}", at)) gbk.replace(at, 3, 1, '\0');
  for (size_t at = gbk.find("{lead}"); at != std::string::npos; at = gbk.find("{lead}", at))
    gbk.replace(at, 6, 1, '\xb0');
  return gbk;
}

// The title page around `records`, as the service embeds its list in a
// script string.
std::string TitlePage(const std::string& records) {
  return "<html><head><title>日志列表</title></head>\n<body>\n<div id=\"list\"></div>\n"
         "<script type=\"text/javascript\">\nvar html = \"<ul class=\\\"bloglist\\\">\\\n" +
         records + "</ul>\";\ndocument.getElementById(\"list\").innerHTML = html;\n</script>\n</body></html>\n";
}

const std::string kRecord =
    "<li class=\\\"item\\\"><a onclick=\\\"selectBlog(1001);return false;\\\"></a><span title=\\\"春天 -- "
    "发表于2009-03-01 10:00\\\">春天</span>\\\n<!-- 右边功能选项 -->\\\n</li>\\\n";

TEST(IsTitleListAnswer, TellsAnEmptyListFromNoList) {
  const std::string page = TitlePage(kRecord);
  struct Case {
    std::string name, answer;  // answer UTF-8, "{0}" for a zero byte
    bool list;
  } cases[] = {
      {"records", page, true},
      // No post: the list element is there, with nothing in it.
      {"noPost", TitlePage(""), true},
      {"titleWithAClosingTag", TitlePage(kRecord + "<li>a</ul>b</li>"), true},
      {"strayByteBehind", page + "{lead}", true},
      {"nothing", "", false},
      {"noise", "\x01\x7f\x13<ul>bloglist", false},
      {"errorPage", "<html><body><h1>500 Internal Server Error</h1></body></html>", false},
      {"otherPage", "<html><title>日志不存在</title><ul><li>x</li></ul></html>", false},
      {"cutInTheRecords", page.substr(0, page.find("右边功能选项")), false},
      {"cutBeforeTheList", page.substr(0, page.find("bloglist") + 4), false},
      {"zeroByte", TitlePage("{0}" + kRecord), false},
  };
  for (const auto& c : cases) EXPECT_EQ(blog::IsTitleListAnswer(Answer(c.answer)), c.list) << c.name;
}

TEST(IsAlbumServiceListAnswer, TellsAnEmptyListFromNoList) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n";
  const std::string albums =
      head +
      "<data>\n<code>0</code>\n<albumnum>1</albumnum>\n<list>\n<album><id>a1</id><name><![CDATA[旅行 ]]>"
      "</name><total>5</total></album>\n</list>\n</data>\n";
  struct Case {
    std::string name, answer;  // as above
    bool list;
  } cases[] = {
      {"albums", albums, true},
      {"noAlbum", head + "<data>\n<code>0</code>\n<albumnum>0</albumnum>\n<list>\n</list>\n</data>\n", true},
      {"noPhoto", head + "<data>\n<code>0</code>\n<totalInAlbum>0</totalInAlbum>\n<list>\n</list>\n</data>\n", true},
      // The service's word that the space or album cannot be shown.
      {"closedSpace", head + "<data>\n<code>-4009</code>\n<message><![CDATA[无权访问 ]]></message>\n</data>\n", true},
      {"strayByteBehind", albums + "{lead}", true},
      {"nothing", "", false},
      {"noise", "\x01\x7f\x13</data><data", false},
      {"errorPage", "<html><body><h1>500 Internal Server Error</h1></body></html>", false},
      {"cut", albums.substr(0, albums.find("</list>")), false},
      {"zeroByte", head + "<data>\n<code>0</code>{0}\n</data>\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(album::IsAlbumServiceListAnswer(Answer(c.answer)), c.list) << c.name;
}

}  // namespace
}  // namespace qz
