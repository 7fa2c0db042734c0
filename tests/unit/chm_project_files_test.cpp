/*
 * Checks the generators that write the CHM working files (start page, contents, keyword index,
 * project file and batch file) and the portrait-reply parsing that names the book. Each test fills
 * a five-column list with BlogList, passes it to one generator and compares the whole text byte
 * for byte, so a change in spacing, CRLF line ends or attribute order fails a test. The nickname
 * cases run NamesFromPortraitReply over well-formed replies, replies with fewer than two commas,
 * empty or short replies, and nicknames that hold path separators or line breaks.
 */
#include "blog/chm_project_files.h"

#include <gtest/gtest.h>

#include "blog/chm_nickname.h"
#include "blog/list_page.h"
#include "platform/gbk.h"

namespace qz::blog {
namespace {

// Rows as the title list fills them: number, title, category, date, id.
ReportList BlogList(const std::vector<std::vector<std::string>>& utf8Rows) {
  // The headers put number, title, category, date and id at columns 0 to 4. A row shorter than
  // five leaves its last cells as AppendRow made them.
  ReportList list({{"编号", 40}, {"日志标题", 190}, {"日志分类", 110}, {"发表日期", 150}, {"日志ID", 100}});
  for (const auto& row : utf8Rows) {
    const int r = list.AppendRow();
    // Cell texts go through G, as the expected strings do, so both sides of each comparison are in
    // the same form.
    for (size_t c = 0; c < row.size(); ++c) list.SetCell(r, static_cast<int>(c), G(row[c]));
  }
  return list;
}

// An empty first category, a title with a double quote, two posts under one heading.
const std::vector<std::vector<std::string>> kRows = {
    {"1", "无题", "", "2009-01-01 10:00", "11"},
    {"2", "说\"好\"", "生活", "2009-02-01 10:00", "12"},
    {"3", "第三篇", "生活", "2009-03-01 10:00", "13"},
};

TEST(ChmProjectFiles, StartPageIsTheListPageWithSameWindowLinks) {
  const ServiceHosts hosts("http://127.0.0.1:9");
  // With no rows, the start page is just the shared list page header followed by its footer, with
  // nothing added between them.
  EXPECT_EQ(ChmStartPage(BlogList({}), hosts), ListPageHeader(hosts) + ListPageFooter(hosts));
  // Each link target is category\title+number.html. An empty category becomes "_", and quotes in
  // the file name become "_" while the link text keeps them. For example, row 2 (生活, 说"好", 2)
  // gives 生活\说_好_2.html.
  const std::string rows = G(
      "<tr><td width=5%>1</td><td ><A href=_\\无题1.html>无题</a></td><td width=25%></td><td width=25%>2009-01-01 10:00</td></tr>\r\n"
      "<tr><td width=5%>2</td><td ><A href=生活\\说_好_2.html>说\"好\"</a></td><td width=25%>生活</td><td width=25%>2009-02-01 10:00</td></tr>\r\n"
      "<tr><td width=5%>3</td><td ><A href=生活\\第三篇3.html>第三篇</a></td><td width=25%>生活</td><td width=25%>2009-03-01 10:00</td></tr>\r\n");
  EXPECT_EQ(ChmStartPage(BlogList(kRows), hosts), ListPageHeader(hosts) + rows + ListPageFooter(hosts));
}

TEST(ChmProjectFiles, ContentsGroupPostsUnderTheirCategory) {
  const std::string header =
      G("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\"><HTML>\r\n<HEAD><meta name=\"GENERATOR\" "
        "content=\"VorlixQQ日志下载器\">\r\n<!-- Sitemap 1.0 --></HEAD>\r\n<BODY>\r\n<OBJECT type=\"text/site "
        "properties\">    \r\n<param name=\"ImageType\" value=\"Folder\">\r\n</OBJECT>\r\n<UL>");
  const std::string trailer = "\r\n</UL>\r\n</BODY>\r\n</HTML>\r\n";
  // With no rows, the header runs straight into the trailer and no entries are written.
  EXPECT_EQ(ChmContents(BlogList({})), header + trailer);
  // The first post's empty category equals the empty text it is compared
  // with: no heading. The quote in the title is written as it is.
  const std::string entries =
      G("<UL><LI> <OBJECT type=\"Text/sitemap\"> <param name=\"Name\" value=\"无题\"> <param name=\"Local\" "
        "value=\"_\\无题1.html\"></OBJECT></UL>\r\n"
        "\r\n<LI><OBJECT type=\"Text/sitemap\"> <param name=\"Name\" value=\"生活\"> </OBJECT>\r\n\r\n"
        "<UL><LI> <OBJECT type=\"Text/sitemap\"> <param name=\"Name\" value=\"说\"好\"\"> <param name=\"Local\" "
        "value=\"生活\\说_好_2.html\"></OBJECT></UL>\r\n"
        "<UL><LI> <OBJECT type=\"Text/sitemap\"> <param name=\"Name\" value=\"第三篇\"> <param name=\"Local\" "
        "value=\"生活\\第三篇3.html\"></OBJECT></UL>\r\n");
  // Row 3 has the same category as row 2, so the 生活 heading is written once, before row 2. Each
  // post is its own one-item UL.
  EXPECT_EQ(ChmContents(BlogList(kRows)), header + entries + trailer);
}

TEST(ChmProjectFiles, KeywordIndexHasOneEntryPerPost) {
  // Even an empty index keeps the blank CRLF line between the list's opening and closing tags.
  EXPECT_EQ(ChmKeywordIndex(BlogList({})), "<HTML><HEAD>\r\n</HEAD><BODY><UL>\r\n\r\n</UL></BODY></HTML>");
  // Each post is one LI line ending in CRLF, and one more CRLF comes before the list closes.
  EXPECT_EQ(ChmKeywordIndex(BlogList({kRows[1]})),
            G("<HTML><HEAD>\r\n</HEAD><BODY><UL>\r\n"
              "<LI><OBJECT TYPE=\"text/sitemap\"><PARAM NAME=\"Name\" VALUE=\"说\"好\"\"><PARAM NAME=\"Local\" "
              "VALUE=\"生活\\说_好_2.html\"></OBJECT>\r\n"
              "\r\n</UL></BODY></HTML>"));
}

TEST(ChmProjectFiles, ProjectAndBatchFiles) {
  // Keys come in a fixed order. The contents and index file names are fixed, and with no content
  // files [FILES] lists only index.html.
  const std::string project =
      G("[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=小明的日志.chm\r\nContents file=内容.hhc\r\n"
        "Default Font=宋体,12,0\r\nDefault topic=index.html\r\nDisplay compile progress=No\r\n"
        "Enhanced decompilation=Yes\r\nFull-text search=Yes\r\nIndex file=索引.hhk\r\n"
        "Language=0x804 中文(中国)\r\nTitle=\"小明\"的日志    QQ:10001\r\n[FILES]\r\nindex.html\r\n\r\n[INFOTYPES]");
  // The fields are given in this order: book file, title, full-text search flag, content files.
  EXPECT_EQ(ChmProjectFile({G("小明的日志.chm"), G("\"小明\"的日志    QQ:10001"), true, {}}), project);
  // The staging copy: every page and picture listed, full-text search off.
  const std::string staged = ChmProjectFile({"b.chm", "t", false, {"a\\1.html", "a\\1.jpg"}});
  // A false flag writes "No" in place of "Yes".
  EXPECT_NE(staged.find("Full-text search=No\r\n"), std::string::npos);
  // Content files follow index.html in the order given, then a blank line comes before
  // [INFOTYPES].
  EXPECT_NE(staged.find("[FILES]\r\nindex.html\r\na\\1.html\r\na\\1.jpg\r\n\r\n[INFOTYPES]"), std::string::npos);
  // The batch file starts hhc.exe from the given root with the project file as its argument. Note
  // the two spaces after start.
  EXPECT_EQ(ChmBatchFile(G("D:\\下载10001")), G("@echo off\r\nstart  D:\\下载10001\\hhc.exe 工程.hhp"));
}

TEST(ChmNickname, PortraitRequestTrimsTheNumber) {
  // A leading ASCII blank and a trailing full-width blank are both trimmed from the number.
  EXPECT_EQ(PortraitUrl(ServiceHosts("http://127.0.0.1:9"), G(" 10001　")),
            "http://127.0.0.1:9/fcg-bin/cgi_get_portrait.fcg?uins=10001&get_nick=1");
}

TEST(ChmNickname, NicknameIsCutAtFixedOffsetsFromTheSecondComma) {
  struct Case {
    // The expected values for each reply: the quoted nickname, the window title and the book file
    // name.
    std::string reply, qq, quoted, title, book;
  } cases[] = {
      {"portraitCallBack({\"10001\":[\"http://x/a.jpg\",35,-1,0,0,0,\"小明\",0]})", "10001", "\"小明",
       "\"小明\"的日志    QQ:10001", "小明的日志.chm"},
      // The title takes the number as typed.
      {"cb({\"1\":[\"u\",35,-1,0,0,0,\"Ann\",0]})", " 1 ", "\"Ann", "\"Ann\"的日志    QQ: 1 ", "Ann的日志.chm"},
      // Fewer than two commas: b is -1, so P drops 8 bytes in front and 6 behind.
      {"12345678NICKNAME123456", "1", "NICKNAME", "NICKNAME\"的日志    QQ:1", "ICKNAME的日志.chm"},
      {"1234567,NICKNAME123456", "1", "NICKNAME", "NICKNAME\"的日志    QQ:1", "ICKNAME的日志.chm"},
      // A failed request: an empty reply.
      {"", "10001", "", "\"的日志    QQ:10001", "的日志.chm"},
      {"short", "1", "", "\"的日志    QQ:1", "的日志.chm"},
      // A nickname is no path, and no line of the project file.
      {"cb({\"1\":[\"u\",35,-1,0,0,0,\"..\\\\x/y\",0]})", "1", "\"..\\\\x/y", "\"..\\\\x/y\"的日志    QQ:1",
       "..__x_y的日志.chm"},
      {"cb({\"1\":[\"u\",35,-1,0,0,0,\"a\r\n[FILES]\",0]})", "1", "\"a\r\n[FILES]", "\"a  [FILES]\"的日志    QQ:1",
       "a__[FILES]的日志.chm"},
  };
  // The title is the quoted nickname plus "\"的日志    QQ:" and the number. The book name drops the
  // quoted nickname's first byte. Line breaks become spaces in the title, while slashes,
  // backslashes and line breaks become "_" in the book name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const ChmNames names = NamesFromPortraitReply(G(c.reply), G(c.qq));
    EXPECT_EQ(names.quotedNick, G(c.quoted));
    EXPECT_EQ(names.title, G(c.title));
    EXPECT_EQ(names.bookFile, G(c.book));
  }
}

}  // namespace
}  // namespace qz::blog
