#pragma once
#include "shell/app_context.h"

namespace qz::album {

// 下载1: downloads every row of 超级列表框_相片 below the download root, one
// file per row, reports the end (with the number of photos that failed, if
// any) and opens the download root it held.
void DownloadPhotos(AppContext& app);

}  // namespace qz::album
