#pragma once
// The blog requests of the signed-in interface and the readers that turn its
// answers into the rows the blog actions work with.

#include <string>
#include <string_view>
#include <vector>

#include "blog/blog_profile.h"

namespace qz::blog {

// Path and query (for Host::UserProxy) of the title list of `qq` from
// position `pos`, `num` posts; `self` the signed-in number, `token` g_tk.
std::string CurrentTitleListPath(std::string_view qq, std::string_view self, int pos, int num, uint32_t token);
// The title records of one answer; `ok` false when it holds no list.
std::vector<TitleRecord> ReadCurrentTitleList(std::string_view answer, bool& ok);

std::string CurrentArticlePath(std::string_view qq, std::string_view blogId, uint32_t token);
// The article of one answer: its body, the text its pictures and players are
// searched in, and its comment count.
Article ReadCurrentArticle(std::string_view answer);

std::string CurrentCommentsPath(std::string_view qq, std::string_view blogId, int start, int num, uint32_t token);

// One comment with the reply of the space's owner, if any: each field as the
// classic reply list writes it (a text quoted, a number bare), GBK.
struct CommentRow {
  std::string id, uin, nick, time, content, ismy;
  bool replied = false;
  std::string replyTime, replyContent, replyNick, replyUin;
};
// The comments of one answer; `ok` false when it holds no comment list.
std::vector<CommentRow> ReadCurrentComments(std::string_view answer, bool& ok);
// A page of comments as the raw comment text the comment block is made of:
// the reply list of one comment page.
std::string CommentRowsAsReplyList(const std::vector<CommentRow>& rows);

std::string CurrentPortraitPath(std::string_view qq, uint32_t token);

}  // namespace qz::blog
