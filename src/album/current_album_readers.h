#pragma once
// The album requests of the signed-in interface and the readers that turn
// its answers into album and photo records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "album/album_requests.h"

namespace qz::album {

// Path and query (for Host::UserProxy) of the album list of `qq` from
// position `start`, `num` albums; `self` the signed-in number, `token` g_tk.
std::string CurrentAlbumListPath(std::string_view qq, std::string_view self, int start, int num, uint32_t token);
// The album records of one answer and the albums the account has in all
// (-1 when the answer does not say); `ok` false when it holds no list.
std::vector<AlbumRecord> ReadCurrentAlbumList(std::string_view answer, long long& total, bool& ok);

std::string CurrentPhotoListPath(std::string_view qq, std::string_view self, std::string_view albumId, int start,
                                 int num, uint32_t token);
// The photo records of one answer (the original-size address where the
// answer has one) and the photos the album has in all (-1 when unsaid).
std::vector<PhotoRecord> ReadCurrentPhotoList(std::string_view answer, long long& total, bool& ok);

// Albums and photos asked for a page.
inline constexpr int kCurrentAlbumsPerPage = 30;
inline constexpr int kCurrentPhotosPerPage = 30;
// Pages walked at most for one list.
inline constexpr int kMaxCurrentListPages = 2000;

}  // namespace qz::album
