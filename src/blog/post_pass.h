#pragma once
// The post pass of the blog download, one post at a time: the article page is
// fetched, its pictures are queued in 超级列表框2, and the post page is
// written into the post's category folder, once, already pointed at the
// local names its pictures will be saved under. The article pages of the
// posts after the current one are already under way.

#include <string>
#include <vector>

#include "blog/blog_profile.h"
#include "blog/page_links.h"
#include "blog/picture_names.h"
#include "blog/post_names.h"
#include "blog/post_page.h"
#include "record/record_book.h"
#include "shell/app_context.h"

namespace qz::blog {

// What the pass needs of one row of 超级列表框_日志.
struct PostRow {
  std::string number;    // N, column 0
  std::string title;     // T, column 1
  std::string category;  // C, column 2
  std::string date;      // column 3, the post's time as listed
  std::string blogId;    // B, column 4
  std::string suffix;    // " (n)" when the post's page needs another name (see PostNames)
};

// Selects row `row` of 超级列表框_日志 and reads it, with the suffix `names`
// give the post.
PostRow SelectPostRow(AppContext& app, int row, const PostNames& names);

// The pictures of one post as queued: the links from the post page to them
// and the file name each gets in its category folder, in their order.
struct QueuedPictures {
  std::vector<PictureLink> links;
  std::vector<std::string> fileNames;
};

// Queues one row of 超级列表框2 per picture of the article text in
// g_pageText, numbered on from `queuedBefore` pictures, each named as
// `chosen` lets it (see PictureNames).
QueuedPictures QueuePostPictures(AppContext& app, const PostRow& post, int queuedBefore, PictureNames& chosen);

// Writes the post page of `article` (with its comment block when 选择框1 is
// checked) to root\C\T+N.html (N with the post's suffix), pointed at its pictures' local names. An
// article that did not come whole (or is no page at all) or a comment page
// that failed counts as not saved, and then a page already there is kept as
// it is. So is a page already there when the service answers that the
// article is not there: the stub page goes only where there was none. A page
// that holds the whole post is noted in the root's `record` (nullptr: none).
void SavePostPage(AppContext& app, const std::string& root, const PostPageTemplate& page, const PostRow& post,
                  const Article& article, const std::vector<PictureLink>& pictures, BackupRecord* record);

// The whole pass over every listed post, each page named as `names` say;
// returns the file name of each picture queued (in its category folder), in
// the queue's order. An article that did not come whole queues none.
std::vector<std::string> RunPostPass(AppContext& app, const std::string& root, const RecordBook& records,
                                     const PostNames& names);

}  // namespace qz::blog
