#pragma once
#include <string>
#include <string_view>

#include "shell/app_context.h"

namespace qz {

// The photo-row extraction shared by ListAlbums and ListAlbumPhotos: requests
// the photo list of album `albumId` of `qq` and appends one row of
// 超级列表框_相片 per photo record, the album name taken from the selected row
// of 超级列表框_相册. Returns the number of rows appended; the caller decides
// how g_photoTotal takes it.
int AppendAlbumPhotos(AppContext& app, std::string_view qq, std::string_view albumId);
// The same extraction from a photo list already received: `pageText` (the
// page text of the answer) becomes g_pageText. Each row keeps `qq` as the
// account it belongs to.
int AppendPhotoRows(AppContext& app, std::string pageText, std::string_view qq);

}  // namespace qz
