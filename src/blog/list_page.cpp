/*
 * Holds the list page's template and builds it: the header is the template lines above the content
 * mark, the footer those below it, and each post adds one table row. BuildListPage takes its rows
 * from the blog list in its shown order. Its links are built from category, title and a number
 * part, which PostNames chooses from the post id.
 */
#include "blog/list_page.h"

#include "blog/post_paths.h"
#include "blog/template_lines.h"
#include "platform/gbk.h"
#include "shell/main_lists.h"

namespace qz::blog {

namespace {

// The list page: 28 lines above its rows (ending with the table's opening
// tag), 7 below them.
constexpr TemplateLine kListPageLines[] = {
    {R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">)"},
    {R"(<html xmlns="http://www.w3.org/1999/xhtml">)"},
    {R"(<head>)"},
    {R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312" />)"},
    {R"(<title>日志列表</title>)"},
    {R"(<style type="text/css">)"},
    {R"(<!--)"},
    {R"(a:link {)"},
    {"\ttext-decoration: none;"},
    {R"(})"},
    {R"(a:visited {)"},
    {"\ttext-decoration: none;"},
    {R"(})"},
    {R"(a:hover {)"},
    {"\ttext-decoration: none;"},
    {R"(})"},
    {R"(a:active {)"},
    {"\ttext-decoration: none;"},
    {R"(})"},
    {R"(body,td,th {)"},
    {"\tfont-size: 14px;"},
    {"\tmargin: 10px auto;"},
    {R"(})"},
    {R"(-->)"},
    {R"(</style></head>)"},
    {R"(<body  bgColor=#ffffff leftMargin=5 topMargin=0>)"},
    {R"(<div align="center" style="width:80%; margin:5px auto; text-align:center; font-size:16px; background-color:#FFFFCC; line-height:30px"><strong>日志列表</strong></div>)"},
    {R"(<table width="80%" border="1" bordercolordark=#F0fFFF cellspacing=0 bordercolor=#d6d6d6 align="center">)"},
    kContentMark,
    {R"(</table>)"},
    {R"(<div style="width:80%; margin:5px auto; text-align:right; font-size:12px" align="center">)"},
    {R"(  <p>&nbsp;</p>)"},
    kCreditMark,
    {R"(</div>)"},
    {R"(</body>)"},
    {R"(</html>)"},
};

}  // namespace

// Exposes the same static array the header and footer are joined from.
std::span<const TemplateLine> ListPageLines() { return kListPageLines; }

std::string ListPageHeader(const ServiceHosts& hosts) {
  // Above takes the lines before kContentMark and Below those after it. The hosts fill marks such
  // as kCreditMark.
  return JoinTemplatePart(kListPageLines, TemplatePart::Above, hosts);
}

std::string ListPageFooter(const ServiceHosts& hosts) {
  return JoinTemplatePart(kListPageLines, TemplatePart::Below, hosts);
}

std::string ListPageRow(std::string_view number, std::string_view title, std::string_view category,
                        std::string_view date, std::string_view link) {
  // The link is relative to the download root and unquoted; PageHref escapes
  // the few bytes that would end it or change what it points at.
  static const std::string kTitleCell = "</td><td ><A target=\"_blank\" href=";
  // Column widths are number 5%, category 25% and date 25%; the title cell takes the rest.
  std::string row = "<tr><td width=5%>";
  row += number;
  row += kTitleCell;
  // PageHref escapes the bytes that could end the unquoted href or change its target.
  row += PageHref(link);
  row += ">";
  row += title;
  row += "</a></td><td width=25%>";
  row += category;
  row += "</td><td width=25%>";
  row += date;
  // CR LF ends each row, matching the template's line ends.
  row += "</td></tr>\r\n";
  return row;
}

std::string ListPageRow(std::string_view number, std::string_view title, std::string_view category,
                        std::string_view date) {
  // Linked by the post's number alone, with no PostNames choice.
  return ListPageRow(number, title, category, date, PostPageLink(category, title, number));
}

std::string BuildListPage(const ServiceHosts& hosts, const ReportList& blogList, const PostNames& names) {
  std::string page = ListPageHeader(hosts);
  const int rows = blogList.RowCount();
  for (int r = 0; r < rows; ++r) {
    const std::string number = blogList.Cell(r, blog_column::kNumber);
    const std::string title = blogList.Cell(r, blog_column::kTitle);
    const std::string category = blogList.Cell(r, blog_column::kCategory);
    page += ListPageRow(number, title, category, blogList.Cell(r, blog_column::kDate),
                        PostPageLink(category, title, names.NumberPart(blogList.Cell(r, blog_column::kId), number)));
  }
  page += ListPageFooter(hosts);
  return page;
}

}  // namespace qz::blog
