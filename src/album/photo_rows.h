#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "album/album_requests.h"
#include "shell/app_context.h"

namespace qz::album {

// The photo-row extraction shared by ListAlbums and ListAlbumPhotos: reads
// the photo list of album `albumId` of `qq` through the album profile and
// appends one row of 超级列表框_相片 per photo record, the album name taken
// from the selected row of 超级列表框_相册. Returns the number of rows
// appended.
int AppendAlbumPhotos(AppContext& app, const std::string& qq, const std::string& albumId);
// The same rows from photo records already read. Each row keeps `qq` as the
// account it belongs to, and the record's shooting time.
int AppendPhotoRows(AppContext& app, const std::vector<album::PhotoRecord>& records, std::string_view qq);

}  // namespace qz::album
