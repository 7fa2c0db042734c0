// The times a backup keeps: a saved photo carries the time it was taken where
// the service gives one, else its upload time; a saved post page the post's
// time. The service's times are China Standard Time (UTC+8); the expected
// values below are those texts as seconds since 1970.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "album/download_photos.h"
#include "album/list_albums.h"
#include "album_test_support.h"
#include "blog/download_blog_posts.h"
#include "blog_download_fixture.h"
#include "media_paths.h"
#include "platform/host_path.h"
#include "support/app_fixture.h"
#include "support/make_cookie.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// Modification time of a host file in seconds since 1970; -1 when there is
// no such file.
int64_t ModifiedAt(const std::string& utf8Path) {
  std::error_code ec;
  const fs::file_time_type t = fs::last_write_time(host::PathFromUtf8(utf8Path), ec);
  if (ec) return -1;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(t).time_since_epoch())
      .count();
}

void SetModifiedAt(const std::string& utf8Path, int64_t seconds) {
  fs::last_write_time(host::PathFromUtf8(utf8Path),
                      std::chrono::file_clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{seconds}}));
}

// An account of its own: a photo with a shooting time, one whose data has
// none (served as 0), one whose shooting time is no date, one without any
// usable time; and two photos of one address (the first's own), uploaded at
// different times.
constexpr const char* kTimesQq = "50007";
std::string TimesAccount() {
  const std::string shared = "http://{host}" + qzsim::album_photo_path(kTimesQq, "t2", 0);
  return R"({"qq": "50007", "albums": [
    {"id": "t1", "name": "时间", "photos": [
        {"name": "a", "uploadtime": "2012-03-04 05:06:07", "shoottime": "2009-08-07 06:05:04", "bytes": 1000},
        {"name": "b", "uploadtime": "2012-03-04 05:06:08", "bytes": 1100},
        {"name": "c", "uploadtime": "2012-03-04 05:06:09", "shoottime": "2009-02-30 00:00:00", "bytes": 1200},
        {"name": "d", "uploadtime": "t4", "shoottime": "1970-01-01 08:00:00", "bytes": 1300}]},
    {"id": "t2", "name": "同址", "photos": [
        {"name": "e", "uploadtime": "2013-01-01 00:00:00", "bytes": 1000, "url": ")" +
         shared + R"("},
        {"name": "f", "uploadtime": "2014-01-01 00:00:00", "bytes": 1000, "url": ")" +
         shared + R"("}]}]})";
}

class FileTimesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    accounts_ = std::make_unique<TempDir>();
    sim_ = std::make_unique<SimServer>(ExtraAccount(*accounts_, TimesAccount()));
  }
  static void TearDownTestSuite() {
    sim_.reset();
    accounts_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(sim_->running());
    sim_->ClearFaults();
  }

  // Lists the albums of `qq` and downloads every photo into the test's folder.
  void ListAndDownloadPhotos(AppFixture& f, const std::string& qq) {
    f.view.SetQQ(qq);
    f.view.SetSaveLocation(dir_.path() + "/");
    album::ListAlbums(f.app);
    album::DownloadPhotos(f.app);
  }

  static inline std::unique_ptr<TempDir> accounts_;
  static inline std::unique_ptr<SimServer> sim_;
  TempDir dir_;
};

TEST_F(FileTimesTest, ClassicPhotosCarryTheirUploadTimes) {
  AppFixture f(*sim_);
  ListAndDownloadPhotos(f, kDemoQq);
  ASSERT_EQ(f.view.LastNotice(), "下载完成");
  const std::string root = dir_.path() + "/" + kDemoQq;
  const struct {
    const char* file;
    int64_t time;
  } cases[] = {
      {"旅行/春游1.jpg", 1270087200},    // 2010-04-01 10:00:00
      {"旅行/海边2.jpg", 1277954400},    // 2010-07-01 11:20:00
      {"旅行/日落3.jpg", 1277982300},    // 2010-07-01 19:05:00
      {"旅行/山顶4.jpg", 1285977600},    // 2010-10-02 08:00:00
      {"旅行/春游5.jpg", 1286067600},    // 2010-10-03 09:00:00
      {"家人/全家福1.jpg", 1296705600},  // 2011-02-03 12:00:00
      {"家人/生日2.jpg", 1304685000},    // 2011-05-06 20:30:00
  };
  for (const auto& c : cases) EXPECT_EQ(ModifiedAt(root + "/" + c.file), c.time) << c.file;
}

TEST_F(FileTimesTest, PostPagesCarryThePostTimes) {
  BlogDownloadRun run(*sim_, kDemoQq);
  run.List();
  blog::DownloadBlogPosts(run.app());
  const std::string root = run.dir().path() + "/save/" + kDemoQq;
  const struct {
    const char* file;
    int64_t time;
  } cases[] = {
      {"生活/春天来了1.html", 1267408800},        // 2010-03-01 10:00
      {"旅游/夏日海边游记2.html", 1277947800},    // 2010-07-01 09:30
      {"生活/我的第一个视频3.html", 1281877200},  // 2010-08-15 21:00
      {"旅游/两段旅行视频4.html", 1284979500},    // 2010-09-20 18:45
      {"技术/编程笔记5.html", 1294672200},        // 2011-01-10 23:10
      {"技术/读书笔记：三体6.html", 1296626400},  // 2011-02-02 14:00
  };
  for (const auto& c : cases) EXPECT_EQ(ModifiedAt(root + "/" + c.file), c.time) << c.file;
}

// Through the signed-in interface the photo's shooting time comes first; a
// shooting time that is no time falls back to the upload time, and a photo
// with neither keeps the time it was written at.
TEST_F(FileTimesTest, SignedInPhotosCarryTheirShootingTimes) {
  AppFixture f(*sim_);
  f.app.session.Set(MakeCookie(".qq.com", "uin", "o0050007"));
  f.app.session.Set(MakeCookie(".qq.com", "p_skey", "simPkey-0123456789"));
  f.view.SetQQ(kTimesQq);
  f.view.SetSaveLocation(dir_.path() + "/");
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  sim_->ResetLog();
  album::ListAlbums(f.app);
  ASSERT_EQ(f.app.lists.photos.RowCount(), 6);
  // The photos were listed by the signed-in interface.
  EXPECT_FALSE(RequestsWith(*sim_, "/proxy/domain/photo.qzone.qq.com/fcgi-bin/cgi_list_photo").empty());
  EXPECT_TRUE(RequestsWith(*sim_, "fcg_list_photo").empty());
  album::DownloadPhotos(f.app);
  ASSERT_EQ(f.view.LastNotice(), "下载完成");
  const std::string root = dir_.path() + "/" + kTimesQq + "/时间";
  EXPECT_EQ(ModifiedAt(root + "/a1.jpg"), 1249596304);  // shot 2009-08-07 06:05:04
  EXPECT_EQ(ModifiedAt(root + "/b2.jpg"), 1330808768);  // uploaded 2012-03-04 05:06:08
  EXPECT_EQ(ModifiedAt(root + "/c3.jpg"), 1330808769);  // uploaded 2012-03-04 05:06:09
  // Neither "t4" nor the shooting time zero gives is taken: the time of
  // writing stays (the file system's clock may lag the system's a little).
  EXPECT_GE(ModifiedAt(root + "/d4.jpg"), before - 2);
}

// Two photos of one address: the second file is made from the first (a hard
// link where the file system keeps them), so the two names share one time,
// the one set last: the later row's.
TEST_F(FileTimesTest, PhotosOfOneAddressShareTheLaterTime) {
  AppFixture f(*sim_);
  ListAndDownloadPhotos(f, kTimesQq);
  const std::string root = dir_.path() + "/" + kTimesQq + "/同址";
  EXPECT_EQ(ModifiedAt(root + "/f2.jpg"), 1388505600);  // 2014-01-01 00:00:00
  std::error_code ec;
  const bool linked = fs::equivalent(host::PathFromUtf8(root + "/e1.jpg"), host::PathFromUtf8(root + "/f2.jpg"), ec);
  ASSERT_FALSE(ec);
  // A copy (no hard links there) keeps the first row's own time.
  EXPECT_EQ(ModifiedAt(root + "/e1.jpg"), linked ? 1388505600 : 1356969600);  // 2013-01-01 00:00:00
}

// A photo an earlier run saved, kept because this run's transfer failed,
// keeps its bytes and its time; a photo saved again gets its own time back.
TEST_F(FileTimesTest, AKeptPhotoKeepsItsTime) {
  const std::string root = dir_.path() + "/" + kDemoQq + "/旅行";
  fs::create_directories(host::PathFromUtf8(root));
  for (const char* name : {"海边2.jpg", "日落3.jpg"}) {
    std::ofstream(host::PathFromUtf8(root + "/" + name), std::ios::binary) << "earlier";
    SetModifiedAt(root + "/" + name, 1400000000);
  }
  sim_->AddFault("a1001/1\\.jpg=status:404");
  AppFixture f(*sim_);
  ListAndDownloadPhotos(f, kDemoQq);
  EXPECT_EQ(f.view.LastNotice(), "下载完成\r\n其中 1 张相片下载失败");
  EXPECT_EQ(ReadHostFile(root + "/海边2.jpg"), "earlier");
  EXPECT_EQ(ModifiedAt(root + "/海边2.jpg"), 1400000000);
  EXPECT_EQ(ReadHostFile(root + "/日落3.jpg"), ServedPhoto(kDemoQq, "a1001", 2, 18000));
  EXPECT_EQ(ModifiedAt(root + "/日落3.jpg"), 1277982300);
}

}  // namespace
}  // namespace qz::test
