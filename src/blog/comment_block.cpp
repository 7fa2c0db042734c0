#include "blog/comment_block.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "blog/blog_profile.h"
#include "blog/blog_requests.h"
#include "platform/gbk.h"
#include "web/text_between.h"
#include "web/text_ops.h"
#include "web/transfer_queue.h"

namespace qz::blog {

int CommentCount(std::string_view articlePage) {
  // The page carries the count as "replynum":16,<line break>"category": the
  // text between the two names keeps two bytes in front (": ) and three behind
  // (, line break and "). A missing name leaves a not-found text, which reads
  // as 0.
  bool found = false;
  std::string between = TextBetweenChecked(articlePage, "replynum", "category", found);
  between = text::left(between, text::length(between) - 3);
  between = text::right(between, text::length(between) - 2);
  return text::toInteger(between);
}

int CommentPageCount(int count) {
  const double n = count;
  const double perPage = kCommentsPerPage;
  if (std::fabs(std::fmod(n, perPage)) > 0.0000001) return static_cast<int>(n / perPage + 1);
  return static_cast<int>(n / perPage);
}

std::string CommentFragment(std::string_view commentPage) {
  // The list opens with "replylist":[ ; the three bytes after the name go.
  const std::string list = TextBetween(commentPage, "replylist", "}}");
  return text::mid(list, 4, text::length(list));
}

bool IsCommentPage(std::string_view answer) {
  if (answer.find('\0') != std::string_view::npos) return false;
  const size_t list = answer.find("replylist");
  return list != std::string_view::npos && answer.find("}}", list) != std::string_view::npos;
}

namespace {

using Replacement = std::pair<std::string, std::string>;

// The fifteen replacements, in the order they run. Three of them carry the
// addresses of the emoticon pictures and of the commenters' spaces.
std::vector<Replacement> CommentReplacements(const ServiceHosts& hosts) {
  const std::string space = hosts.PersonalSpaceBase();
  return {
      {"[em]", "<img src=\"" + hosts.EmoticonBase()},
      {"[/em]", ".gif\" />"},
      {"{", "<div style=\" margin:5px auto; padding:5px;border:1px solid #DFDFDF;\">"},
      {"}", "</div>"},
      {"replyid", G("回复")},
      {"replytime", G("：<a")},
      {"replycontent", ">"},
      {"replynick", G("\">评论来自： ")},
      {"nick", G("\"><br>回复来自：")},
      {"ismy", "<"},
      {"replyuin", "><p align=\"right\"><a href=\"" + space},
      {"uin", "<a href=\"" + space},
      {"responsecontent", "</a>"},
      {"time", "</a><a"},
      {"content", G(">：")},
  };
}

// Whether `fragment` holds a comment not in `seen`, adding its comments to
// `seen`. A comment is known by its id; a fragment without any id by its
// bytes. A fragment without comments brings nothing new, and nothing old.
bool BringsNewComments(const std::string& fragment, std::unordered_set<std::string>& seen) {
  if (text::find(fragment, "{") == -1) return true;
  static const std::string kId = "\"replyid\":";
  bool anyNew = false, anyId = false;
  for (size_t at = fragment.find(kId); at != std::string::npos; at = fragment.find(kId, at + 1)) {
    const size_t start = at + kId.size();
    const size_t end = fragment.find_first_of(",}", start);
    anyId = true;
    anyNew = seen.insert(fragment.substr(start, end == std::string::npos ? end : end - start)).second || anyNew;
  }
  if (!anyId) anyNew = seen.insert(fragment).second;
  return anyNew;
}

}  // namespace

std::string CommentsToHtml(std::string_view rawBlock, const ServiceHosts& hosts) {
  // Punctuation goes first, so keys and texts stand bare when the table runs;
  // each row then rewrites every occurrence, including what earlier rows left
  // (a comment word that holds a key is rewritten like the key), so the order
  // of the rows decides the result.
  std::string block(rawBlock);
  for (const char* gone : {"\n", "\"", ":", ","}) block = text::replaceAll(block, gone);
  block = text::removeSpaces(block);
  for (const auto& [find, replace] : CommentReplacements(hosts)) block = text::replaceAll(block, find, replace);
  block = text::replaceAll(block, "[");
  return text::replaceAll(block, "]");
}

std::string BuildCommentBlock(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                              int* failedPages) {
  return CommentsToHtml(BlogProfileOf(app).CommentText(app, qq, blogId, commentCount, failedPages), app.hosts);
}

std::string ReadClassicCommentText(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                                   int* failedPages) {
  std::string block;
  const int pages = CommentPageCount(commentCount);
  // The pages are requested ahead of their turn; each request is made only
  // when it is about to start, since the walk below may stop early.
  TransferQueue requests(app.http, static_cast<size_t>(std::clamp(pages, 0, kMaxCommentPages)), [&](size_t i) {
    return Transfer{CommentPageUrl(app.hosts, qq, blogId, static_cast<int>(i) + 1), {}};
  });
  int pagesWithoutComments = 0;
  std::unordered_set<std::string> seenComments;
  int k = 1;
  for (; k <= pages && k <= kMaxCommentPages && !app.Cancelled(); ++k) {
    const HttpResult answer = requests.Take(static_cast<size_t>(k - 1));
    if (app.Cancelled()) break;
    // A page that came whole but is no comment page (empty, random bytes, a
    // zero byte cutting its list short, a list left open) lost its comments
    // as surely.
    const bool commentPage = CameWhole(answer) && IsCommentPage(answer.body);
    if (failedPages && !commentPage) ++*failedPages;
    const std::string page = text::bytesToText(answer.body);
    app.state.g_pageText = CommentFragment(page);
    // A page of comments already taken means the service no longer follows
    // the offset: it would bring them again on every page.
    if (!BringsNewComments(app.state.g_pageText, seenComments)) break;
    if (block.size() + app.state.g_pageText.size() > kMaxCommentBlockBytes) {
      NoteCommentsCut(app, failedPages);
      break;
    }
    block += app.state.g_pageText;
    // A page that answers with an empty reply list means the service has no
    // more comments: the pages after it would be empty too. Stopping here
    // keeps a count that is wrong or absurdly large from costing a request
    // per 15 comments it claims. A page whose list cannot be cut out says
    // nothing of the pages after it.
    const bool noComment = text::find(app.state.g_pageText, "{") == -1;
    if (commentPage && noComment) break;
    // Pages that fail (an error page, a broken transfer) are passed over, but
    // not without end: with a count in the millions and a service that keeps
    // failing, the download would go on asking for days.
    pagesWithoutComments = noComment ? pagesWithoutComments + 1 : 0;
    if (pagesWithoutComments >= kMaxCommentPagesFailedInARow) break;
  }
  if (k > kMaxCommentPages && pages > kMaxCommentPages) NoteCommentsCut(app, failedPages);
  return block;
}

void NoteCommentsCut(AppContext& app, int* failedPages) {
  if (failedPages && !app.Cancelled()) ++*failedPages;
}

void CommentsCheckBoxClicked(AppContext& app) {
  static const std::string kNotice = G("下载日志评论相对较慢，请耐心等待！");
  app.view.Notice(kNotice);
}

}  // namespace qz::blog
