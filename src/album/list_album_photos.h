#pragma once
#include "shell/app_context.h"

namespace qz::album {

// Double-click on 超级列表框_相册: replaces 超级列表框_相片 with the photos of
// the selected album (an empty album id when none is selected), sets
// g_photoTotal to their number and reports it.
void ListAlbumPhotos(AppContext& app);

}  // namespace qz::album
