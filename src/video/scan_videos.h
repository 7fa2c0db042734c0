#pragma once
// 查看视频: lists the videos embedded in the blog posts of the QQ number in
// 编辑框1. The title pass rebuilds the scan list 超级列表框_日志1; the article
// pass fetches every listed post (the articles after the current one already
// under way) and appends one row per embedded player to the video list
// 超级列表框_视频, which only ever grows.

#include <string>

#include "shell/app_context.h"

namespace qz::video {

void ScanVideos(AppContext& app);

// Takes `articleText` as the page being parsed and appends one video row per
// embedded player in it, titled `title`; `videoNo` counts on.
void AppendPostVideos(AppContext& app, const std::string& title, std::string articleText, int& videoNo);

}  // namespace qz::video
