// The album and photo lists: one lazy match per album or photo record, the
// fields cut from each. The input up to its first zero byte is read as an
// album list, the rest as a photo list.

#include "album/album_requests.h"
#include "fuzz_support.h"
#include "web/regex_object.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::SplitInput(data, size, 2);
  static RegexObject albums, photos;
  static const bool compiled = albums.Compile(album::kAlbumRecordPattern) && photos.Compile(album::kPhotoRecordPattern);
  QZ_FUZZ_CHECK(compiled);
  fuzz::CheckRecords(albums, parts[0], [](std::string_view record) {
    const album::AlbumRecord a = album::CutAlbumRecord(record);
    return std::vector<std::string>{a.name, a.cover, a.photoCount, a.id};
  });
  fuzz::CheckRecords(photos, parts[1], [](std::string_view record) {
    const album::PhotoRecord p = album::CutPhotoRecord(record);
    return std::vector<std::string>{p.name, p.uploadTime, p.url};
  });
  return 0;
}
