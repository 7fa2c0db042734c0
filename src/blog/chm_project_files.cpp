/*
 * Builds the texts of the help compiler's working files from the post list and the run's options.
 * Each row becomes a Post through PostOf, which also works out the post's page link; the start
 * page, contents and index then walk the rows in list order, one entry per row. ChmProjectFile
 * puts the book name, title and search flag into a fixed [OPTIONS] text, and ChmBatchFile gives
 * the line that runs the compiler.
 */
#include "blog/chm_project_files.h"

#include "blog/list_page.h"
#include "blog/post_paths.h"
#include "platform/gbk.h"
#include "shell/main_lists.h"

namespace qz::blog {

namespace {

// One row's cells as shown in the list, plus the link to that post's page built from them.
struct Post {
  std::string number, title, category, date, link;
};

Post PostOf(const ReportList& list, int row, const PostNames& names) {
  Post p{list.Cell(row, blog_column::kNumber),
         list.Cell(row, blog_column::kTitle),
         list.Cell(row, blog_column::kCategory),
         list.Cell(row, blog_column::kDate),
         {}};
  // The number part comes from `names`, given the row's id cell and its number cell, so one
  // PostNames must be used for every file for the links to agree.
  p.link = PostPageLink(p.category, p.title, names.NumberPart(list.Cell(row, blog_column::kId), p.number));
  return p;
}

// One sitemap entry of the contents for a post.
std::string ContentsPostEntry(const Post& p) {
  return "<UL><LI> <OBJECT type=\"Text/sitemap\"> <param name=\"Name\" value=\"" + p.title +
         "\"> <param name=\"Local\" value=\"" + p.link + "\"></OBJECT></UL>\r\n";
}

}  // namespace

// Each name is a function-local static built on the first call, so the returned reference stays
// valid for the rest of the run.
const std::string& ChmStartPageName() {
  static const std::string name = "index.html";
  return name;
}
const std::string& ChmContentsName() {
  static const std::string name = G("内容.hhc");
  return name;
}
const std::string& ChmKeywordIndexName() {
  static const std::string name = G("索引.hhk");
  return name;
}
const std::string& ChmProjectName() {
  static const std::string name = G("工程.hhp");
  return name;
}
const std::string& ChmBatchName() {
  static const std::string name = G("编译.bat");
  return name;
}

std::string ChmStartPage(const ReportList& list, const ServiceHosts& hosts, const PostNames& names) {
  std::string page = ListPageHeader(hosts);
  for (int r = 0; r < list.RowCount(); ++r) {
    const Post p = PostOf(list, r, names);
    page += "<tr><td width=5%>" + p.number + "</td><td ><A href=" + PageHref(p.link) + ">" + p.title +
            "</a></td><td width=25%>" + p.category + "</td><td width=25%>" + p.date + "</td></tr>\r\n";
  }
  return page + ListPageFooter(hosts);
}

std::string ChmContents(const ReportList& list, const PostNames& names) {
  static const std::string kHeader =
      G("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\"><HTML>\r\n"
        "<HEAD><meta name=\"GENERATOR\" content=\"VorlixQQ日志下载器\">\r\n"
        "<!-- Sitemap 1.0 --></HEAD>\r\n"
        "<BODY>\r\n"
        "<OBJECT type=\"text/site properties\">    \r\n"
        "<param name=\"ImageType\" value=\"Folder\">\r\n"
        "</OBJECT>\r\n"
        "<UL>");
  std::string text = kHeader;
  // For categories A, A, B in row order the text gets heading A, two entries, then heading B and
  // one entry. A category that comes back after another one gets a second heading. An empty
  // category on the first row gets none.
  std::string previousCategory;  // the first post compares with the empty text
  for (int r = 0; r < list.RowCount(); ++r) {
    const Post p = PostOf(list, r, names);
    if (p.category != previousCategory) {
      text +=
          "\r\n<LI><OBJECT type=\"Text/sitemap\"> <param name=\"Name\" value=\"" + p.category + "\"> </OBJECT>\r\n\r\n";
    }
    text += ContentsPostEntry(p);
    previousCategory = p.category;
  }
  return text + "\r\n</UL>\r\n</BODY>\r\n</HTML>\r\n";
}

std::string ChmKeywordIndex(const ReportList& list, const PostNames& names) {
  std::string text = "<HTML><HEAD>\r\n</HEAD><BODY><UL>\r\n";
  for (int r = 0; r < list.RowCount(); ++r) {
    const Post p = PostOf(list, r, names);
    text += "<LI><OBJECT TYPE=\"text/sitemap\"><PARAM NAME=\"Name\" VALUE=\"" + p.title +
            "\"><PARAM NAME=\"Local\" VALUE=\"" + p.link + "\"></OBJECT>\r\n";
  }
  return text + "\r\n</UL></BODY></HTML>";
}

std::string ChmProjectFile(const ChmProjectOptions& options) {
  static const std::string kHead = G("[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=");
  // kMiddle and kTail write 内容.hhc, index.html and 索引.hhk as literals, so they must match the
  // names returned above.
  static const std::string kMiddle =
      G("\r\nContents file=内容.hhc\r\n"
        "Default Font=宋体,12,0\r\n"
        "Default topic=index.html\r\n"
        "Display compile progress=No\r\n"
        "Enhanced decompilation=Yes\r\n"
        "Full-text search=");
  static const std::string kTail = G("\r\nIndex file=索引.hhk\r\nLanguage=0x804 中文(中国)\r\nTitle=");
  std::string text = kHead + options.bookFile + kMiddle + (options.fullTextSearch ? "Yes" : "No") + kTail +
                     options.title + "\r\n[FILES]\r\nindex.html\r\n";
  // Each extra file goes on a line of its own, after index.html under [FILES].
  for (const auto& file : options.extraFiles) text += file + "\r\n";
  return text + "\r\n[INFOTYPES]";
}

std::string ChmBatchFile(std::string_view root) {
  static const std::string kTail = G("\\hhc.exe 工程.hhp");
  // A root of C:\dl gives "start  C:\dl\hhc.exe 工程.hhp", so hhc.exe is looked for in the root
  // itself.
  return "@echo off\r\nstart  " + std::string(root) + kTail;
}

}  // namespace qz::blog
