#pragma once
#include "shell/app_context.h"

namespace qz::album {

// 查看相册: rebuilds 超级列表框_相册 from the album list of the QQ number typed,
// then appends the photos of every album to 超级列表框_相片 (which it never
// empties). Reports the albums and the photos now queued, and leaves 分组框4
// enabled.
void ListAlbums(AppContext& app);

}  // namespace qz::album
