#pragma once
// The blog service's requests and the title-list record layout, shared by the
// title list and the video scan.

#include <string>
#include <string_view>
#include <vector>

#include "platform/report_list.h"
#include "web/service_hosts.h"
#include "web/transfer_queue.h"

namespace qz::blog {

// A title page lists 15 posts; a comment page holds 15 comments.
constexpr int kPostsPerPage = 15;
constexpr int kCommentsPerPage = 15;

// Title list of `qq` (as typed) for page `page` (1-based).
std::string TitleListUrl(const ServiceHosts& hosts, std::string_view qq, int page);
// Article page of one post.
std::string ArticleUrl(const ServiceHosts& hosts, std::string_view qq, std::string_view blogId);
// The article requests of every post listed in `list`, in row order, the
// blog id read from column `idColumn`.
std::vector<Transfer> ArticleRequests(const ServiceHosts& hosts, std::string_view qq, const ReportList& list,
                                      int idColumn);
// Comment page `page` (1-based) of one post, kCommentsPerPage comments a page.
std::string CommentPageUrl(const ServiceHosts& hosts, std::string_view qq, std::string_view blogId, int page);

// One post per match of this pattern.
const std::string& TitleRecordPattern();

struct TitleRecord {
  std::string title;
  std::string category;
  std::string date;
  std::string blogId;
};
// Cuts the four fields out of a record; a missing marker gives that field
// whatever the marker cut yields.
TitleRecord CutTitleRecord(std::string_view record);

}  // namespace qz::blog
