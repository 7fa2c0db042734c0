#pragma once
#include "shell/app_context.h"

namespace qz::album {

// Double-click on 超级列表框_相册: replaces 超级列表框_相片 with the photos of
// the selected album (an empty album id when none is selected) and reports
// their number.
void ListAlbumPhotos(AppContext& app);

}  // namespace qz::album
