#include "album/photo_paths.h"

#include <gtest/gtest.h>

#include "album/photo_job.h"
#include "blog/sort_list_view.h"
#include "platform/gbk.h"

namespace qz::album {
namespace {

TEST(PhotoPaths, Table) {
  struct Case {
    std::string album, photo, number, expected;  // UTF-8
  } cases[] = {
      {"旅行", "春游", "3", "R\\旅行\\春游3.jpg"},            // safe names stay as listed
      {"a b", "x y", "1", "R\\a b\\x y1.jpg"},                // blanks are kept
      {"2009/05", "what?", "2", "R\\2009_05\\what_2.jpg"},    // no longer lost
      {"..", "..\\..\\evil", "1", "R\\__\\.._.._evil1.jpg"},  // cannot climb out
      {"", "", "4", "R\\_\\4.jpg"},                           // no album selected
      {"CON", "aux", "1", "R\\_CON\\aux1.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string path = PhotoPath("R", G(c.album), G(c.photo), c.number);
    EXPECT_EQ(gbk::toUtf8(path), c.expected);
    EXPECT_EQ(path.rfind(AlbumFolderPath("R", G(c.album)) + "\\", 0), 0u);  // inside its folder
  }
}

TEST(PhotoJob, ReadsColumnsFourTwoOneAndZero) {
  ReportList photos(std::vector<ListColumn>(5));
  const int row = photos.AppendRow();
  const char* cells[] = {"3", "春游", "旅行", "2009", "http://h/p.jpg"};
  for (int c = 0; c < 5; ++c) photos.SetCell(row, c, G(cells[c]));
  const PhotoJob job = PhotoJobOfRow(photos, row, "R");
  EXPECT_EQ(job.url, "http://h/p.jpg");
  EXPECT_EQ(gbk::toUtf8(job.folder), "R\\旅行");
  EXPECT_EQ(gbk::toUtf8(job.path), "R\\旅行\\春游3.jpg");
  const PhotoJob missing = PhotoJobOfRow(photos, 5, "R");
  EXPECT_EQ(missing.url, "");
  EXPECT_EQ(missing.path, "R\\_\\.jpg");
}

// The saved photo's time: the row's shooting time where it reads as a time,
// else the upload time column, else none.
TEST(PhotoJob, TimeIsTheShootingTimeElseTheUploadTime) {
  const struct {
    const char* shootTime;
    const char* uploadTime;
    std::optional<int64_t> time;
  } cases[] = {
      {"2009-08-07 06:05:04", "2012-03-04 05:06:07", 1249596304},
      {"", "2012-03-04 05:06:07", 1330808767},
      {"2009-02-30 00:00:00", "2012-03-04 05:06:07", 1330808767},
      {"1970-01-01 08:00", "2012-03-04 05:06", 1330808760},
      {"", "t1", std::nullopt},
      {"nonsense", "", std::nullopt},
  };
  ReportList photos(std::vector<ListColumn>(5));
  for (const auto& c : cases) {
    const int row = photos.AppendRow();
    photos.SetCell(row, 0, std::to_string(row + 1));
    photos.SetCell(row, 3, c.uploadTime);
    photos.MutableRow(row)->shootTime = c.shootTime;
    EXPECT_EQ(PhotoJobOfRow(photos, row, "R").time, c.time) << c.shootTime << " / " << c.uploadTime;
  }
  // Sorting the list moves the shooting time with its row.
  ASSERT_TRUE(blog::SortListView(photos, 0, blog::kSortDescending, static_cast<int>(blog::SortKeyType::Number)));
  EXPECT_EQ(photos.Cell(0, 0), "6");
  EXPECT_EQ(PhotoJobOfRow(photos, 5, "R").time, 1249596304);
}

}  // namespace
}  // namespace qz::album
