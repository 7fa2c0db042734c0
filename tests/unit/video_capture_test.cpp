/*
 * Drives the capture workflow against an AppFixture and a FakeCaptureWindow. OpenVideoCapture
 * takes the current row of the video list into the application state and calls the given open
 * action. StartVideoCapture sets the title, waits, navigates and empties the cache of video files.
 * RefreshCaptureList scans the cache into the window's two lists, and SaveCapturedVideo copies the
 * selected cached file into the root's 视频 folder and records it. The state fields g_videoDir,
 * g_videoTitle, g_videoUrl and g_cacheDir carry values from step to step, so each test sets what
 * earlier steps would have left. Notices to the user are read back from the fixture's view.
 */
#include "video/video_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "record/backup_record.h"
#include "support/app_fixture.h"
#include "unit/video_fake_window.h"
#include "unit/video_test_files.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

class VideoCaptureTest : public ::testing::Test {
 protected:
  TempDir temp;
  AppFixture f{std::string("http://127.0.0.1:9")};
  FakeCaptureWindow window;
  fs::path cache() const { return fs::path(temp.path()) / "media-cache"; }
  // Saved videos land in the 视频 folder below the root built from the save location and the QQ
  // number. The path is built through U8 so that the non-ASCII name reaches the file system as
  // UTF-8.
  fs::path videoFolder() const { return U8(temp.path()) / "save12345" / U8("视频"); }

  // The state OpenVideoCapture leaves for a save location "save" and QQ 12345,
  // and a capture list scanned from `files` in the cache folder.
  void CaptureReady(const std::string& titleUtf8, const std::vector<std::pair<std::string, std::string>>& files) {
    // g_videoDir holds the root in GBK with backslashes. The root folder is made here, while the
    // 视频 folder below it is left to the save.
    f.app.state.g_videoDir = Gbk(temp.path() + "/save12345");
    f.app.state.g_videoTitle = gbk::fromUtf8(titleUtf8);
    fs::create_directories(fs::path(temp.path()) / "save12345");
    for (const auto& [name, bytes] : files) Touch(cache() / name, bytes);
    // g_cacheDir is set without a trailing backslash, and the listed paths still get a single
    // separator before the file name.
    f.app.state.g_cacheDir = Gbk(cache().string());
    video::RefreshCaptureList(f.app, window);
  }
};

TEST_F(VideoCaptureTest, StartShowsTitlePlaysAndEmptiesTheCache) {
  const fs::path outside = fs::path(temp.path()) / "users-videos";
  Touch(outside / "mine[1].mp4");
  Touch(cache() / "old[1].flv");
  Touch(cache() / "sub" / "older[1].MP4");
  Touch(cache() / "keep.txt");
  std::error_code ec;
  fs::create_directory_symlink(outside, cache() / "link", ec);
  // Without links (Windows without the right, Wine) the rest still holds.
  if (ec) std::cout << "[   NOTE   ] no symbolic link here (" << ec.message() << "): the linked folder is not tried\n";
  // Points the program's media cache folder at the test's folder for this test. StartVideoCapture
  // stores it in g_cacheDir with a trailing backslash.
  EnvOverride cacheDir("QZDL_CACHE_DIR", cache().string());
  f.app.state.g_videoTitle = gbk::fromUtf8("标题");
  f.app.state.g_videoUrl = "http://127.0.0.1:9/player?id=1";

  video::StartVideoCapture(f.app, window);

  // Order matters here: the title is set and the 500 ms pause taken before the player address is
  // loaded.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"title:" + gbk::fromUtf8("标题"), "sleep:500",
                                                    "navigate:http://127.0.0.1:9/player?id=1"}));
  EXPECT_EQ(f.app.state.g_cacheDir, Gbk(cache().string()) + "\\");
  // Cached video files are deleted in subfolders too, while a file with another extension is kept.
  EXPECT_FALSE(fs::exists(cache() / "old[1].flv"));
  EXPECT_FALSE(fs::exists(cache() / "sub" / "older[1].MP4"));
  EXPECT_TRUE(fs::exists(cache() / "keep.txt"));
  EXPECT_TRUE(fs::exists(outside / "mine[1].mp4"));  // behind a link: never listed, never deleted
  EXPECT_TRUE(window.names.empty());
  EXPECT_TRUE(window.paths.empty());
}

TEST_F(VideoCaptureTest, RefreshRebuildsBothListsAndDropsTheSelection) {
  Touch(cache() / "a[1].flv");
  f.app.state.g_cacheDir = Gbk(cache().string());
  window.names = {"stale"};
  window.paths = {"stale"};
  // The old selection pointed into the stale lists, so a refresh must drop it to -1. The fake does
  // so whenever the name list is cleared.
  window.selected = 0;
  video::RefreshCaptureList(f.app, window);
  EXPECT_EQ(window.names, std::vector<std::string>{"a.flv"});
  EXPECT_EQ(window.paths, std::vector<std::string>{Gbk(cache().string()) + "\\a[1].flv"});
  EXPECT_EQ(window.selected, -1);
}

TEST_F(VideoCaptureTest, SavedNameTakesANumberOnlyAmongSeveral) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    int select;
    std::string savedAs;
    std::string bytes;
  } cases[] = {
      {{{"one[1].flv", "F1"}}, 0, "标题.flv", "F1"},
      {{{"CLIP[1].FLV", "UP"}}, 0, "标题.flv", "UP"},
      {{{"a[1].flv", "A"}, {"b[1].flv", "B"}, {"c[1].mp4", "C"}}, 1, "标题2.flv", "B"},
      {{{"a[1].flv", "A"}, {"b[1].flv", "B"}, {"c[1].mp4", "C"}}, 2, "标题3.mp4", "C"},
  };
  // A lone capture is saved under the title alone with a lowercase extension. Among several, the
  // selected index plus one is appended, so index 1 gives 标题2.flv and index 2 gives 标题3.mp4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedAs);
    // Each case starts from an empty cache and an empty video folder, so the one-file count below
    // sees only this case's copy.
    fs::remove_all(cache());
    fs::remove_all(videoFolder());
    f.view.notices.clear();
    CaptureReady("标题", c.files);
    window.SelectIndex(c.select);
    video::SaveCapturedVideo(f.app, window);
    EXPECT_EQ(f.view.notices, std::vector<std::string>{"下载成功"});
    EXPECT_EQ(Slurp(videoFolder() / U8(c.savedAs)), c.bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(videoFolder()), fs::directory_iterator()), 1);
  }
}

TEST_F(VideoCaptureTest, SavingTwiceReplacesTheFirstCopy) {
  CaptureReady("标题", {{"clip[1].mp4", "first"}});
  window.SelectIndex(0);
  video::SaveCapturedVideo(f.app, window);
  // With the same selection and new bytes, the second save overwrites the first copy under the
  // same name instead of adding a numbered one.
  Touch(cache() / "clip[1].mp4", "second, longer");
  video::SaveCapturedVideo(f.app, window);
  EXPECT_EQ(f.view.notices, (std::vector<std::string>{"下载成功", "下载成功"}));
  EXPECT_EQ(Slurp(videoFolder() / U8("标题.mp4")), "second, longer");
}

TEST_F(VideoCaptureTest, VanishedSourceReportsTheFailure) {
  CaptureReady("标题", {{"clip[1].mp4", "bytes"}});
  // The list still names the file but the file is gone, so the copy fails and the failure notice
  // is shown.
  fs::remove(cache() / "clip[1].mp4");
  window.SelectIndex(0);
  video::SaveCapturedVideo(f.app, window);
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"下载失败，可能视频未加载完成，请稍后再试"});
  EXPECT_TRUE(fs::is_directory(videoFolder()));  // the folder is made first
}

TEST_F(VideoCaptureTest, TitleCannotPlaceTheCopyOutsideTheVideoFolder) {
  CaptureReady("..\\..\\逃出", {{"clip[1].mp4", "bytes"}});
  window.SelectIndex(0);
  video::SaveCapturedVideo(f.app, window);
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"下载成功"});
  // Backslashes in the title become underscores, so ..\..\逃出 turns into .._.._逃出 inside the video
  // folder and nothing lands two levels up.
  EXPECT_EQ(Slurp(videoFolder() / U8(".._.._逃出.mp4")), "bytes");
  EXPECT_FALSE(fs::exists(U8(temp.path()) / U8("逃出.mp4")));
}

// A saved video is in the root's record under its address. A name the record
// has for another item (a video from another address, a picture) is not
// written over: the copy gets " (2)"; the same video saved again keeps its
// own name.
TEST_F(VideoCaptureTest, ASavedVideoIsRecordedAndNeverTakesAnotherItemsFile) {
  const std::string root = Gbk(temp.path() + "/save12345");
  // The record keys its items by GBK backslash paths like this folder plus a file name.
  const std::string folder = root + "\\" + G("视频") + "\\";
  struct Step {
    const char* title;
    const char* address;
    const char* bytes;
    const char* savedAs;  // below 视频, UTF-8
  } steps[] = {
      {"旅行", "http://127.0.0.1:9/player?vid=1", "first", "旅行.mp4"},
      {"旅行", "http://127.0.0.1:9/player?vid=2", "second", "旅行 (2).mp4"},
      {"旅行", "http://127.0.0.1:9/player?vid=1", "first again", "旅行.mp4"},
      {"图", "http://127.0.0.1:9/player?vid=3", "third", "图 (2).mp4"},
  };
  // A picture of the root recorded under a name a video title gives.
  fs::create_directories(videoFolder());
  Touch(videoFolder() / U8("图.mp4"), "picture bytes");
  // 图.mp4 is recorded as a picture before any save, so the later video titled 图 must not take that
  // name.
  BackupRecord::Open(root)->NoteWhole(folder + G("图") + ".mp4", item_kind::kPicture, "p1", "http://x/p.jpg");

  // Trace: vid=1 takes 旅行.mp4. vid=2 finds that name held by another address and gets 旅行 (2).mp4.
  // vid=1 again finds its own record and overwrites 旅行.mp4. 图 finds the picture's name and gets 图
  // (2).mp4.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.savedAs);
    fs::remove_all(cache());
    CaptureReady(s.title, {{"clip[1].mp4", s.bytes}});
    f.app.state.g_videoUrl = s.address;
    window.SelectIndex(0);
    f.view.notices.clear();
    video::SaveCapturedVideo(f.app, window);
    EXPECT_EQ(f.view.notices, std::vector<std::string>{"下载成功"});
    EXPECT_EQ(Slurp(videoFolder() / U8(s.savedAs)), s.bytes);
    // The record is opened again from the root after each save, so each step checks what that save
    // left there.
    const std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
    ASSERT_NE(record, nullptr);
    const std::string saved = folder + gbk::fromUtf8(s.savedAs);
    EXPECT_EQ(record->KindAt(saved), std::string(item_kind::kVideo));
    EXPECT_EQ(record->SourceAt(saved), std::string(s.address));
  }
  // Later saves leave the earlier copies alone: the second address's file and the picture keep
  // their bytes.
  EXPECT_EQ(Slurp(videoFolder() / U8("旅行 (2).mp4")), "second");
  EXPECT_EQ(Slurp(videoFolder() / U8("图.mp4")), "picture bytes");
}

TEST_F(VideoCaptureTest, OpenTakesTheCurrentRowAndCreatesTheRoot) {
  ReportList& videos = f.app.lists.videos;
  const int row = videos.AppendRow();
  videos.SetCell(row, 0, "1");
  videos.SetCell(row, 1, gbk::fromUtf8("我的视频"));
  videos.SetCell(row, 2, "http://127.0.0.1:9/player?vid=7");
  videos.SetCurrentRow(row);
  int opened = 0;
  auto open = [&] { ++opened; };

  struct Case {
    std::string qq;
    std::string root;  // relative to the temporary folder
  } cases[] = {{"12345", "save12345"}, {"", "save"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    opened = 0;
    f.view.SetQQ(c.qq);
    f.view.saveLocation = Gbk(temp.path() + "/save");
    video::OpenVideoCapture(f.app, open);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(fs::is_directory(U8(temp.path()) / U8(c.root)));
    EXPECT_EQ(f.app.state.g_videoUrl, "http://127.0.0.1:9/player?vid=7");
    EXPECT_EQ(gbk::toUtf8(f.app.state.g_videoTitle), "我的视频");
    EXPECT_EQ(f.app.state.g_videoDir, Gbk(temp.path() + "/" + c.root));
  }
  EXPECT_TRUE(f.view.notices.empty());
}

TEST_F(VideoCaptureTest, OpenNeedsASaveLocationAndAnAddress) {
  ReportList& videos = f.app.lists.videos;
  const int row = videos.AppendRow();
  videos.SetCell(row, 1, "t");
  int opened = 0;
  auto open = [&] { ++opened; };

  f.view.saveLocation.clear();
  videos.SetCell(row, 2, "http://127.0.0.1:9/v.mp4");
  videos.SetCurrentRow(row);
  video::OpenVideoCapture(f.app, open);
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"请先选择保存位置"});

  f.view.notices.clear();
  f.view.saveLocation = Gbk(temp.path() + "/save");
  // Neither a missing current row nor an empty address opens anything or shows a notice, and
  // g_videoUrl stays empty. Only a missing save location is reported.
  videos.SetCurrentRow(-1);  // no current row
  video::OpenVideoCapture(f.app, open);
  videos.SetCell(row, 2, "");  // an empty address
  videos.SetCurrentRow(row);
  video::OpenVideoCapture(f.app, open);

  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(f.view.notices.empty());
  EXPECT_TRUE(f.app.state.g_videoUrl.empty());
}

}  // namespace
}  // namespace qz::test
