// The actions address the lists' columns by name: each name must be the
// column whose caption it stands for.

#include "shell/main_lists.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace qz {
namespace {

// One MainLists is built, and each named column constant is checked against the caption at that
// index; several captions, such as the post title's, recur in more than one list, so each case
// names the list it belongs to.
TEST(MainLists, ColumnNamesStandForTheirCaptions) {
  const MainLists lists;
  struct Case {
    const ReportList& list;
    int column;
    const char* caption;  // UTF-8
  } cases[] = {
      {lists.blog, blog_column::kNumber, "编号"},
      {lists.blog, blog_column::kTitle, "日志标题"},
      {lists.blog, blog_column::kCategory, "日志分类"},
      {lists.blog, blog_column::kDate, "发表日期"},
      {lists.blog, blog_column::kId, "日志ID"},
      {lists.pictureQueue, picture_column::kPostNumber, "ID"},
      {lists.pictureQueue, picture_column::kTitle, "日志标题"},
      {lists.pictureQueue, picture_column::kCategory, "日志分类"},
      {lists.pictureQueue, picture_column::kAddress, "日志图片"},
      {lists.scan, scan_column::kNumber, "编号"},
      {lists.scan, scan_column::kTitle, "日志标题"},
      {lists.scan, scan_column::kCategory, "日志分类"},
      {lists.scan, scan_column::kId, "日志ID"},
      {lists.videos, video_column::kNumber, "编号"},
      {lists.videos, video_column::kTitle, "视频标题"},
      {lists.videos, video_column::kAddress, "视频地址"},
      {lists.albums, album_column::kNumber, "编号"},
      {lists.albums, album_column::kName, "相册名"},
      {lists.albums, album_column::kCover, "封面地址"},
      {lists.albums, album_column::kCount, "数量"},
      {lists.albums, album_column::kId, "相册ID"},
      {lists.photos, photo_column::kNumber, "编号"},
      {lists.photos, photo_column::kName, "相片名"},
      {lists.photos, photo_column::kAlbum, "相册名"},
      {lists.photos, photo_column::kUploadTime, "上传时间"},
      {lists.photos, photo_column::kAddress, "相片地址"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Both bounds are asserted before Columns() is indexed, so a constant outside its list stops
    // the test instead of reading past the columns; being an ASSERT, it also skips every case
    // after it.
    ASSERT_GE(c.column, 0);
    ASSERT_LT(c.column, c.list.ColumnCount());
    // Captions are held in GBK and compared after conversion to UTF-8, the form the cases are
    // written in.
    EXPECT_EQ(gbk::toUtf8(c.list.Columns()[static_cast<size_t>(c.column)].caption), c.caption);
  }
}

}  // namespace
}  // namespace qz
