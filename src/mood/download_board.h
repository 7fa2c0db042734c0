#pragma once
#include "shell/app_context.h"

namespace qz::mood {

// 下载留言板: saves every message of the space's board with its replies below
// the download root as 留言板.json (UTF-8) and 留言板.html. Messages an
// earlier run saved and the board no longer shows are kept.
void DownloadBoard(AppContext& app);

}  // namespace qz::mood
