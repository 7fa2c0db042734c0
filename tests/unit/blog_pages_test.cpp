// The generated pages: each template is one table of lines around one
// content mark, its parts stand in order, and the bytes that carry meaning
// (the encoding, the relative links, the host lines, the rows) are exact.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>

#include "blog/list_page.h"
#include "blog/post_page.h"
#include "blog/post_paths.h"
#include "blog/template_lines.h"
#include "platform/gbk.h"

namespace qz::blog {
namespace {

const ServiceHosts kHosts("http://sim.test:8080");

std::string Lines(std::initializer_list<std::string> utf8Lines) {
  std::string joined;
  for (const auto& line : utf8Lines) joined += (joined.empty() ? "" : "\r\n") + line;
  return G(joined);
}

const std::string kCredit =
    R"(  <p>由 <a href="http://sim.test:8080/" target="_blank">VorlixQQ空间下载器</a> 生成</p>)";
const std::string kCounter = R"(<span style="display:none"><script language="javascript" type="text/javascript" )"
                             R"(src="http://sim.test:8080/counter.js"></script></span>)";

struct Shape {
  size_t above = 0, below = 0, contentMarks = 0, credits = 0, counters = 0;
  bool operator==(const Shape&) const = default;
};

void PrintTo(const Shape& s, std::ostream* out) {
  *out << "{above " << s.above << ", below " << s.below << ", content marks " << s.contentMarks << ", credits "
       << s.credits << ", counters " << s.counters << "}";
}

// How a template's table is made, and that every text line is one line that
// GBK holds exactly.
Shape ShapeOf(std::span<const TemplateLine> lines) {
  Shape shape;
  for (const TemplateLine& line : lines) {
    switch (line.kind) {
      case TemplateLine::Kind::Content:
        ++shape.contentMarks;
        continue;
      case TemplateLine::Kind::Credit:
        ++shape.credits;
        break;
      case TemplateLine::Kind::Counter:
        ++shape.counters;
        break;
      case TemplateLine::Kind::Text:
        EXPECT_EQ(line.text.find_first_of("\r\n"), std::string_view::npos) << line.text;
        EXPECT_TRUE(gbk::fromUtf8Exact(line.text).has_value()) << line.text;
        break;
    }
    if (line.kind != TemplateLine::Kind::Text) {
      EXPECT_TRUE(line.text.empty());
    }
    ++(shape.contentMarks == 0 ? shape.above : shape.below);
  }
  return shape;
}

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PostPage, TemplateIsOneTableAroundTheContent) {
  // 17 lines above one content mark, 20 below it with the credit and the counter.
  EXPECT_EQ(ShapeOf(PostPageLines()), (Shape{17, 20, 1, 1, 1}));

  const PostPageTemplate page = MakePostPageTemplate(kHosts);
  EXPECT_EQ(LineCount(page.header), 17u);
  EXPECT_EQ(LineCount(page.footer), 20u);
  // Joined by CR LF, with no break of their own at the content's edges.
  EXPECT_EQ(page.header.find("\n"), page.header.find("\r\n") + 1);
  EXPECT_FALSE(EndsWith(page.header, "\n"));
  EXPECT_FALSE(StartsWith(page.footer, "\r"));
  EXPECT_EQ(page.header.find('\\'), std::string::npos);
  // GBK, declared as such, and linking the list and its files relative to the page.
  EXPECT_TRUE(
      StartsWith(page.header, R"(<HTML><HEAD><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>)"));
  EXPECT_NE(page.header.find(G("『<A href=\"index.html\">返回目录</A>』")), std::string::npos);
  EXPECT_NE(page.header.find(R"(<LINK href="cmfu.css" type=text/css rel=stylesheet>)"), std::string::npos);
  EXPECT_NE(page.footer.find(G("『<A href=\"index.html\">返回目录</A>』")), std::string::npos);
  EXPECT_NE(page.footer.find("<script language=javascript src='bottom.js'></script>"), std::string::npos);
  // The header ends inside the div that receives the title; the footer
  // closes the content's table; the host lines come from the hosts table.
  EXPECT_TRUE(EndsWith(page.header, R"(<div style="font-size:24px; margin:50px;" >)"));
  EXPECT_TRUE(StartsWith(page.footer, "</DIV></TD></TR>\r\n"));
  EXPECT_NE(page.footer.find("\r\n" + G(kCredit) + "\r\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(page.footer, "\r\n" + kCounter + "\r\n</BODY></HTML>"));
}

TEST(PostPage, PartsStandInOrder) {
  const PostPageTemplate page = MakePostPageTemplate(kHosts);
  const std::string title = G("春天"), body = G("<p>正文</p>"), comments = G("<div>评论</div>");
  EXPECT_EQ(BuildPostPage(page, title, body, comments),
            page.header + title + "</div>" + body + "<p><p><p>" + comments + page.footer);
  EXPECT_EQ(BuildPostPage(page, title, body, ""), page.header + title + "</div>" + body + "<p><p><p>" + page.footer);
}

TEST(ListPage, TemplateIsOneTableAroundTheRows) {
  // 28 lines above one content mark, 7 below it with the credit.
  EXPECT_EQ(ShapeOf(ListPageLines()), (Shape{28, 7, 1, 1, 0}));

  const std::string header = ListPageHeader(kHosts), footer = ListPageFooter(kHosts);
  EXPECT_EQ(LineCount(header), 28u);
  EXPECT_EQ(LineCount(footer), 7u);
  EXPECT_NE(header.find(R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312" />)"),
            std::string::npos);
  EXPECT_NE(header.find(G("<title>日志列表</title>")), std::string::npos);
  EXPECT_TRUE(EndsWith(
      header,
      "\r\n" +
          Lines(
              {R"(<table width="80%" border="1" bordercolordark=#F0fFFF cellspacing=0 bordercolor=#d6d6d6 align="center">)"})));
  EXPECT_TRUE(StartsWith(footer, "</table>\r\n"));
  EXPECT_NE(footer.find("\r\n" + G(kCredit) + "\r\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(footer, "\r\n</body>\r\n</html>"));
}

TEST(ListPage, RowsStandBetweenHeaderAndFooter) {
  const std::string header = ListPageHeader(kHosts), footer = ListPageFooter(kHosts);
  ReportList list({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
  EXPECT_EQ(BuildListPage(kHosts, list), header + footer);  // no post: header and footer only

  const char* rows[][5] = {{"1", "春天", "随笔", "2009-03-01 10:00", "1001"},
                           {"2", "秋天", "旅行", "2010-10-01 08:30", "1002"}};
  for (const auto& r : rows) {
    const int at = list.AppendRow();
    for (int c = 0; c < 5; ++c) list.SetCell(at, c, G(r[c]));
  }
  EXPECT_EQ(BuildListPage(kHosts, list),
            header +
                G("<tr><td width=5%>1</td><td ><A target=\"_blank\" href=随笔\\春天1.html>春天</a></td>"
                  "<td width=25%>随笔</td><td width=25%>2009-03-01 10:00</td></tr>\r\n"
                  "<tr><td width=5%>2</td><td ><A target=\"_blank\" href=旅行\\秋天2.html>秋天</a></td>"
                  "<td width=25%>旅行</td><td width=25%>2010-10-01 08:30</td></tr>\r\n") +
                footer);
}

TEST(ListPage, LinksReachTheFileForEveryName) {
  // The link is built from the same safe names as the saved page; the bytes
  // that would end the unquoted link or change its target are escaped.
  struct Case {
    const char* title;
    const char* category;
    const char* link;  // UTF-8
    const char* shown;
  } cases[] = {
      {"春天", "随笔", "随笔\\春天1.html", "春天"},
      {"春 天", "随笔", "随笔\\春天1.html", "春 天"},
      {"a/b", "..", "__\\a_b1.html", "a/b"},
      {"x", "C# 笔记", "C%23%20笔记\\x1.html", "x"},
      {"100%&amp;", "..\\..\\etc", ".._.._etc\\100%25%26amp;1.html", "100%&amp;"},
      {"CON", "NUL", "_NUL\\CON1.html", "CON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(gbk::toUtf8(ListPageRow("1", G(c.title), G(c.category), "d")),
              std::string("<tr><td width=5%>1</td><td ><A target=\"_blank\" href=") + c.link + ">" + c.shown +
                  "</a></td><td width=25%>" + c.category + "</td><td width=25%>d</td></tr>\r\n");
  }
}

}  // namespace
}  // namespace qz::blog
