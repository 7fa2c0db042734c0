#pragma once
// 下载: every post listed in 超级列表框_日志 saved as a post page in its
// category folder below the download root, its pictures saved beside it, then
// the list page 目录.html.

#include "blog/post_names.h"
#include "record/record_book.h"
#include "shell/app_context.h"

namespace qz::blog {

// The handler of 下载: checks the inputs, announces the download, creates the
// download root, chooses every post's page name (PostNames), runs both
// passes and writes the list page; reports completion only when the list
// page was written.
void DownloadBlogPosts(AppContext& app);

// The post pass (post pages, picture queue in 超级列表框2), then the picture
// pass (pictures numbered over the whole run, pages pointed at them), with
// the records of the roots the action holds; the pages and pictures named as
// `names` say.
void DownloadPostsAndPictures(AppContext& app, const RecordBook& records, const PostNames& names);

}  // namespace qz::blog
