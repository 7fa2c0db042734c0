#pragma once
#include "shell/app_context.h"

namespace qz::album {

// 下载1: downloads rows 0 to g_photoTotal - 1 of 超级列表框_相片 below the
// download root, one file per row, reports the end (with the number of photos
// that failed, if any) and opens the download root.
void DownloadPhotos(AppContext& app);

}  // namespace qz::album
