#pragma once
// The comments of one post as HTML, for the post page when 选择框1 is checked:
// the count is read from the article page, the comment pages (15 comments a
// page) are fetched with the file download, and the service's structured text
// is turned into HTML by deleting punctuation and substituting fixed fragments
// for its field names.

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/app_context.h"

namespace qz::blog {

// The comment count written on the article page; 0 when it cannot be read.
int CommentCount(std::string_view articlePage);
// Comment pages needed for `count` comments: the count divided by 15, rounded up.
int CommentPageCount(int count);
// The reply list cut out of one comment page.
std::string CommentFragment(std::string_view commentPage);
// Whether a comment page, as received, is one: no zero byte in it, and the
// reply list's name with the "}}" that closes it after it, so the list can be
// cut out whole. An empty answer, random bytes, the service's error answer or
// a list left open hold no list: the comments of that page are not known.
bool IsCommentPage(std::string_view answer);
// The transformation of the joined fragments into HTML.
std::string CommentsToHtml(std::string_view rawBlock, const ServiceHosts& hosts);

// Comment pages that may fail one after the other before the rest of a
// post's pages is given up.
inline constexpr int kMaxCommentPagesFailedInARow = 3;

// Comment pages taken of one post at most (15 000 comments), and the bytes
// the raw block may reach: a count of two thousand million and a service
// with a comment on every page would otherwise cost 143 million requests.
inline constexpr int kMaxCommentPages = 1000;
inline constexpr size_t kMaxCommentBlockBytes = 16u << 20;

// A post's comments cut by one of the bounds above count as a failed page in
// `failedPages` (when given): the post is not saved whole, and the run says so.
void NoteCommentsCut(AppContext& app, int* failedPages);

// The comment block of one post, read by the blog profile of `app`; empty
// when the post has no comment. Adds the comment pages whose transfer failed
// or that are no comment page to `failedPages` when given.
std::string BuildCommentBlock(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                              int* failedPages = nullptr);

// The classic comment pages of one post, their reply lists joined. Writes
// g_pageText with each fragment in turn.
std::string ReadClassicCommentText(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                                   int* failedPages);

// A click on 选择框1, whatever its new state: the notice that the download
// gets slower. Only the box's state when 下载 is clicked counts.
void CommentsCheckBoxClicked(AppContext& app);

}  // namespace qz::blog
