/*
 * Keeps the post page as an array of template lines with content, credit and counter marks, and
 * assembles pages from it. MakePostPageTemplate joins the lines above and below the content mark
 * once per download, using the hosts table. BuildPostPage concatenates header, title, a closing
 * div, body, paragraph tags, comments and footer.
 */
#include "blog/post_page.h"

#include "blog/template_lines.h"

namespace qz::blog {

namespace {

// The post page: 17 lines above the page's own content (the header ends
// inside the div that receives the title), 20 below it.
constexpr TemplateLine kPostPageLines[] = {
    {R"(<HTML><HEAD><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>)"},
    {R"(<LINK href="cmfu.css" type=text/css rel=stylesheet>)"},
    {R"(<BODY id=bkk bgColor=#FFFFFF leftMargin=5 topMargin=0>)"},
    {R"(<TABLE cellSpacing=0 cellPadding=0 width="95%" align=center border=0 valign="top">)"},
    {R"( <TBODY>)"},
    {R"(  <TR>)"},
    {R"x(    <TD class=zt style="PADDING-TOP: 15px; BORDER-BOTTOM: black 1px solid" align=right>『<A href="index.html">返回目录</A>』</TD>)x"},
    {R"(  </TR>)"},
    {R"( </TBODY>)"},
    {R"(</TABLE>)"},
    {R"(<BR>)"},
    {R"(<TABLE cellSpacing=0 cellPadding=0 width="95%" align=center border=0 valign="top">)"},
    {R"(  <TBODY>)"},
    {R"(  <TR>)"},
    {R"(    <TD align=middle><BR>)"},
    {R"(      <DIV id=content align=left></title>)"},
    {R"(</head><div style="font-size:24px; margin:50px;" >)"},
    kContentMark,
    {R"(</DIV></TD></TR>)"},
    {R"(  <TR>)"},
    {R"(    <TD class=zt align=middle><BR>)"},
    {R"(      <DIV align=right>)"},
    {R"(      『<A href="index.html">返回目录</A>』)"},
    {R"(<div align="right" style="font-size:12px;">)"},
    {R"(  <p>&nbsp;</p>)"},
    kCreditMark,
    {R"(</div>)"},
    {R"(</DIV></TD></TR></TBODY></TABLE>)"},
    {R"(<TABLE cellSpacing=0 cellPadding=0 width="95%" align=center border=0 )"},
    {R"(valign="top">)"},
    {R"(  <TBODY>)"},
    {R"(  <TR>)"},
    {R"x(    <TD class=xt style="BORDER-TOP: green 1px solid; PADDING-BOTTOM: 5px; PADDING-TOP: 5px" align=right width="100%">   <script language=javascript src='bottom.js'></script>   </TD>)x"},
    {R"(  </TR>)"},
    {R"(  </TBODY>)"},
    {R"(</TABLE><BR>)"},
    kCounterMark,
    {R"(</BODY></HTML>)"},
};

}  // namespace

// Returns the whole array, marks included, so callers see the same lines the template is built
// from.
std::span<const TemplateLine> PostPageLines() { return kPostPageLines; }

PostPageTemplate MakePostPageTemplate(const ServiceHosts& hosts) {
  // Both parts come from the same lines and hosts table, split at kContentMark.
  return {JoinTemplatePart(kPostPageLines, TemplatePart::Above, hosts),
          JoinTemplatePart(kPostPageLines, TemplatePart::Below, hosts)};
}

std::string BuildPostPage(const PostPageTemplate& page, std::string_view title, std::string_view body,
                          std::string_view comments) {
  std::string out;
  // The extra 16 bytes cover "</div>" (6) and "<p><p><p>" (9), so the page is built in one
  // allocation.
  out.reserve(page.header.size() + title.size() + body.size() + comments.size() + page.footer.size() + 16);
  out += page.header;
  out += title;
  // Closes the div the header leaves open, so the title stays inside it and the body follows
  // outside it.
  out += "</div>";
  out += body;
  out += "<p><p><p>";
  out += comments;
  out += page.footer;
  return out;
}

}  // namespace qz::blog
