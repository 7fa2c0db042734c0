#pragma once
#include "shell/app_context.h"

namespace qz::mood {

// 下载说说: saves every short post of the space below the download root, in
// the folder 说说: 说说.json (every field read, UTF-8), a page per month and
// an index page, each post's pictures at the largest size offered. Posts the
// folder's 说说.json holds whole are not asked for again, nor pictures the
// root's record holds; posts it holds that the list no longer shows are kept.
// A run the service stops (busy, signed out) keeps what it got, and the next
// run goes on from there.
void DownloadMoods(AppContext& app);

}  // namespace qz::mood
