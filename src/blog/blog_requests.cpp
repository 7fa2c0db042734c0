/*
 * Builds the blog service's request URLs by appending the account, blog id and paging offset to
 * fixed query paths on the blog host. It also cuts title records out of title-page matches by the
 * text between fixed markers. Offsets come from the 1-based page number and the per-page counts.
 */
#include "blog/blog_requests.h"

#include "platform/gbk.h"
#include "web/text_between.h"

namespace qz::blog {

std::string TitleListUrl(const ServiceHosts& hosts, std::string_view qq, int page) {
  std::string path = "/cgi-bin/blognew/blog_output_titlelist?uin=";
  path += qq;
  path += "&vuin=0&property=GoRE&getall=1&styledm=";
  path += ServiceHosts::kStyleDomain;
  path += "&imgdm=";
  path += ServiceHosts::kImageDomain;
  path += "&bdm=";
  path += ServiceHosts::kBlogDomain;
  // num=15 matches kPostsPerPage, the count the from offset below is computed in.
  path += "&category=&num=15&sorttype=0&arch=0&from=";
  // Page 3 gives from=30, since pages start at 0, 15, 30.
  path += std::to_string((page - 1) * kPostsPerPage);
  path += "&maxlen=68&v=1";
  return hosts.Url(Host::Blog, path);
}

std::string ArticleUrl(const ServiceHosts& hosts, std::string_view qq, std::string_view blogId) {
  std::string path = "/cgi-bin/blognew/blog_output_data?uin=";
  path += qq;
  path += "&blogid=";
  path += blogId;
  return hosts.Url(Host::Blog, path);
}

std::vector<Transfer> ArticleRequests(const ServiceHosts& hosts, std::string_view qq, const ReportList& list,
                                      int idColumn) {
  std::vector<Transfer> requests;
  for (int row = 0; row < list.RowCount(); ++row)
    requests.push_back({ArticleUrl(hosts, qq, list.Cell(row, idColumn)), {}});
  return requests;
}

std::string CommentPageUrl(const ServiceHosts& hosts, std::string_view qq, std::string_view blogId, int page) {
  std::string path = "/cgi-bin/blognew/blog_get_data?uin=";
  path += qq;
  path += "&blogid=";
  path += blogId;
  path += "&from=";
  // Page 2 of the comments gives from=15.
  path += std::to_string((page - 1) * kCommentsPerPage);
  return hosts.Url(Host::Blog, path);
}

const std::string& TitleRecordPattern() {
  // The pattern is converted to GBK once, so it matches the page's bytes.
  static const std::string pattern = G("false;(.*?)<!-- 右边功能选项 -->");
  return pattern;
}

TitleRecord CutTitleRecord(std::string_view record) {
  // The service embeds the HTML in a script string, so its quotes arrive as a
  // backslash followed by a double quote.
  static const std::string kTitleLeft = "<span title=\\\"";
  static const std::string kTitleRight = G(" -- 发表于");
  static const std::string kCategoryLeft = "title=\\\"";
  static const std::string kCategoryRight = "\\\">";
  static const std::string kDateLeft = G("-- 发表于");
  // The date ends at the next backslash, where the next escaped quote begins.
  static const std::string kDateRight = "\\";
  TitleRecord r;
  r.title = TextBetween(record, kTitleLeft, kTitleRight);
  r.category = TextBetween(record, kCategoryLeft, kCategoryRight);
  r.date = TextBetween(record, kDateLeft, kDateRight);
  // The blog id is the argument text of the selectBlog( call.
  r.blogId = TextBetween(record, "selectBlog(", ");return");
  return r;
}

}  // namespace qz::blog
