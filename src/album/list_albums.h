#pragma once
#include "shell/app_context.h"

namespace qz::album {

// 查看相册: rebuilds 超级列表框_相册 from the album list of the QQ number typed,
// then appends the photos of every album to 超级列表框_相片 (which it never
// empties) and adds them to g_photoTotal. Reports the album and photo counts
// and leaves 分组框4 enabled.
void ListAlbums(AppContext& app);

}  // namespace qz::album
