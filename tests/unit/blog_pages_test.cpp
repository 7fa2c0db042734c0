// The generated pages byte for byte: the post page around a title, body and
// comment block, and the list page around its rows.

#include <gtest/gtest.h>

#include "blog/list_page.h"
#include "blog/post_page.h"
#include "blog/post_paths.h"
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

TEST(PostPage, HasTheTemplateBytesAroundItsParts) {
  const std::string header = Lines({
      R"(<HTML><HEAD><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>)",
      R"(<LINK href="cmfu.css" type=text/css rel=stylesheet>)",
      R"(<BODY id=bkk bgColor=#FFFFFF leftMargin=5 topMargin=0>)",
      R"(<TABLE cellSpacing=0 cellPadding=0 width="95%" align=center border=0 valign="top">)",
      R"( <TBODY>)",
      R"(  <TR>)",
      R"x(    <TD class=zt style="PADDING-TOP: 15px; BORDER-BOTTOM: black 1px solid" align=right>『<A href="index.html">返回目录</A>』</TD>)x",
      R"(  </TR>)",
      R"( </TBODY>)",
      R"(</TABLE>)",
      R"(<BR>)",
      R"(<TABLE cellSpacing=0 cellPadding=0 width="95%" align=center border=0 valign="top">)",
      R"(  <TBODY>)",
      R"(  <TR>)",
      R"(    <TD align=middle><BR>)",
      R"(      <DIV id=content align=left></title>)",
      R"(</head><div style="font-size:24px; margin:50px;" >)",
  });
  const std::string footer = Lines({
      R"(</DIV></TD></TR>)",
      R"(  <TR>)",
      R"(    <TD class=zt align=middle><BR>)",
      R"(      <DIV align=right>)",
      R"(      『<A href="index.html">返回目录</A>』)",
      R"(<div align="right" style="font-size:12px;">)",
      R"(  <p>&nbsp;</p>)",
      kCredit,
      R"(</div>)",
      R"(</DIV></TD></TR></TBODY></TABLE>)",
      R"(<TABLE cellSpacing=0 cellPadding=0 width="95%" align=center border=0 )",
      R"(valign="top">)",
      R"(  <TBODY>)",
      R"(  <TR>)",
      R"x(    <TD class=xt style="BORDER-TOP: green 1px solid; PADDING-BOTTOM: 5px; PADDING-TOP: 5px" align=right width="100%">   <script language=javascript src='bottom.js'></script>   </TD>)x",
      R"(  </TR>)",
      R"(  </TBODY>)",
      R"(</TABLE><BR>)",
      R"(<span style="display:none"><script language="javascript" type="text/javascript" src="http://sim.test:8080/counter.js"></script></span>)",
      R"(</BODY></HTML>)",
  });
  const PostPageTemplate page = MakePostPageTemplate(kHosts);
  EXPECT_EQ(page.header, header);
  EXPECT_EQ(page.footer, footer);
  EXPECT_EQ(page.header.find('\\'), std::string::npos);

  const std::string title = G("春天"), body = G("<p>正文</p>"), comments = G("<div>评论</div>");
  EXPECT_EQ(BuildPostPage(page, title, body, comments),
            header + title + "</div>" + body + "<p><p><p>" + comments + footer);
  EXPECT_EQ(BuildPostPage(page, title, body, ""), header + title + "</div>" + body + "<p><p><p>" + footer);
}

TEST(ListPage, HasTheTemplateBytesAroundItsRows) {
  const std::string header = Lines({
      R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">)",
      R"(<html xmlns="http://www.w3.org/1999/xhtml">)",
      R"(<head>)",
      R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312" />)",
      R"(<title>日志列表</title>)",
      R"(<style type="text/css">)",
      R"(<!--)",
      "a:link {", "\ttext-decoration: none;", "}",
      "a:visited {", "\ttext-decoration: none;", "}",
      "a:hover {", "\ttext-decoration: none;", "}",
      "a:active {", "\ttext-decoration: none;", "}",
      "body,td,th {", "\tfont-size: 14px;", "\tmargin: 10px auto;", "}",
      R"(-->)",
      R"(</style></head>)",
      R"(<body  bgColor=#ffffff leftMargin=5 topMargin=0>)",
      R"(<div align="center" style="width:80%; margin:5px auto; text-align:center; font-size:16px; background-color:#FFFFCC; line-height:30px"><strong>日志列表</strong></div>)",
      R"(<table width="80%" border="1" bordercolordark=#F0fFFF cellspacing=0 bordercolor=#d6d6d6 align="center">)",
  });
  const std::string footer = Lines({
      R"(</table>)",
      R"(<div style="width:80%; margin:5px auto; text-align:right; font-size:12px" align="center">)",
      R"(  <p>&nbsp;</p>)",
      kCredit,
      R"(</div>)",
      R"(</body>)",
      R"(</html>)",
  });
  EXPECT_EQ(ListPageHeader(kHosts), header);
  EXPECT_EQ(ListPageFooter(kHosts), footer);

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
