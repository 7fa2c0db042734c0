// A photo is kept as the service served it: its Exif segment (the time it was
// taken) arrives in the saved file byte for byte, never re-encoded or dropped.

#include <gtest/gtest.h>

#include <string>

#include "album/download_photos.h"
#include "album/list_albums.h"
#include "album/photo_paths.h"
#include "album_test_support.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/gbk.h"
#include "web/http_client.h"

namespace qz::test {
namespace {

// The payload of the first APP1 segment that starts with "Exif\0\0", found by walking
// the segments before the scan; empty when there is none.
std::string ExifSegment(const std::string& jpeg) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(jpeg[i]); };
  if (jpeg.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return {};
  size_t pos = 2;
  while (pos + 4 <= jpeg.size() && at(pos) == 0xFF && at(pos + 1) != 0xDA) {
    const size_t len = at(pos + 2) * 256u + at(pos + 3);
    if (len < 2 || pos + 2 + len > jpeg.size()) return {};
    std::string payload = jpeg.substr(pos + 4, len - 2);
    if (at(pos + 1) == 0xE1 && payload.rfind(std::string("Exif\0\0", 6), 0) == 0) return payload;
    pos += 2 + len;
  }
  return {};
}

// The first "YYYY:MM:DD HH:MM:SS" text inside an Exif payload: where a camera (and the
// simulated service) writes DateTimeOriginal.
std::string ShootingTime(const std::string& exif) {
  for (size_t i = 0; i + 19 <= exif.size(); ++i) {
    const std::string s = exif.substr(i, 19);
    bool ok = true;
    for (size_t k = 0; k < 19 && ok; ++k) {
      const char c = s[k];
      ok = (k == 4 || k == 7 || k == 13 || k == 16) ? c == ':' : k == 10 ? c == ' ' : c >= '0' && c <= '9';
    }
    if (ok) return s;
  }
  return {};
}

class PhotoExifTest : public AlbumSimTest {};

TEST_F(PhotoExifTest, SavedPhotosKeepTheServedExifBytes) {
  TempDir dir;
  f_->view.SetSaveLocation(dir.path() + "/");
  album::ListAlbums(f_->app);
  album::DownloadPhotos(f_->app);
  const ReportList& queue = f_->app.lists.photos;
  ASSERT_EQ(queue.RowCount(), static_cast<int>(DemoPhotos().size()));
  HttpClient http;
  for (int row = 0; row < queue.RowCount(); ++row) {
    const std::string url = gbk::toUtf8(queue.Cell(row, 4));
    SCOPED_TRACE(url);
    const std::string file = files::HostPath(
        album::PhotoPath(f_->app.DownloadRoot(), queue.Cell(row, 2), queue.Cell(row, 1), queue.Cell(row, 0)));
    const std::string saved = ReadHostFile(file);
    const std::string served = http.Get(url).body;
    const std::string servedExif = ExifSegment(served);
    ASSERT_FALSE(servedExif.empty()) << "the service's photo carries no Exif segment";
    EXPECT_EQ(ExifSegment(saved), servedExif);
    // The shooting time is not the upload time the list shows: a file time taken
    // from either can be told apart.
    const std::string taken = ShootingTime(servedExif);
    std::string uploaded = gbk::toUtf8(queue.Cell(row, 3));
    for (size_t i : {4u, 7u})
      if (i < uploaded.size()) uploaded[i] = ':';
    ASSERT_EQ(taken.size(), 19u);
    EXPECT_NE(taken, uploaded);
  }
}

}  // namespace
}  // namespace qz::test
