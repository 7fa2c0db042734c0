// Overlapped transfers against strictly sequential ones: with 8 connections
// the actions leave the same files (byte for byte), list rows, messages and
// shared values as with one connection, for the fixture accounts, and a fault
// in the middle of a batch changes nothing but its own item.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "album/download_photos.h"
#include "album/list_albums.h"
#include "blog/download_blog_posts.h"
#include "integration/blog_download_fixture.h"
#include "media_bytes.h"
#include "media_paths.h"
#include "platform/host_path.h"
#include "video/scan_videos.h"
#include "web/file_downloads.h"

namespace qz::test {
namespace {

// Everything an action leaves besides files.
struct Outcome {
  std::vector<std::vector<std::vector<std::string>>> rows;  // every list, UTF-8
  std::vector<int> currentRows;
  std::vector<std::string> notices, opened;
  std::vector<std::string> shared;

  bool operator==(const Outcome&) const = default;
};

std::vector<std::string> SharedValues(const SharedState& st) {
  return {st.g_pageText, std::to_string(st.g_matches.size())};
}

// A save location whose download tree is moved aside after each run, so
// every run writes below the very same root and leaves the same texts.
class OverlapRuns {
 public:
  explicit OverlapRuns(const SimServer& sim) : sim_(sim) {}

  // Lists and downloads the blog (with comments), scans the videos, lists the
  // albums and downloads the photos of `qq` with `connections`; the tree is
  // then kept as `keepAs`.
  Outcome Run(const std::string& qq, int connections, const std::string& keepAs) {
    AppFixture f(sim_, Connections(connections));
    f.view.SetQQ(qq);
    f.view.SetSaveLocation(Save() + "/");
    f.view.comments = true;
    std::filesystem::create_directory(host::PathFromUtf8(Save()));
    blog::ListBlogTitles(f.app, f.view.qq, 1);
    blog::DownloadBlogPosts(f.app);
    video::ScanVideos(f.app);
    album::ListAlbums(f.app);
    album::DownloadPhotos(f.app);

    Outcome o;
    for (const ReportList* list : {&f.app.lists.blog, &f.app.lists.pictureQueue, &f.app.lists.scan, &f.app.lists.videos,
                                   &f.app.lists.albums, &f.app.lists.photos}) {
      o.rows.push_back(AppFixture::Rows(*list));
      o.currentRows.push_back(list->CurrentRow());
    }
    o.notices = f.view.notices;
    o.opened = f.view.opened;
    o.shared = SharedValues(f.app.state);
    std::filesystem::rename(host::PathFromUtf8(Save()), host::PathFromUtf8(Kept(keepAs)));
    return o;
  }

  std::string Kept(const std::string& name) const { return dir_.path() + "/" + name; }

 private:
  std::string Save() const { return dir_.path() + "/save"; }
  const SimServer& sim_;
  TempDir dir_;
};

// No temporary of the streamed downloads is left in a tree.
bool HasTemporaries(const std::string& hostDir) {
  for (const auto& file : FilesBelow(hostDir))
    if (file.find("~qzdl") != std::string::npos) return true;
  return false;
}

TEST(OverlappedTransfers, SameTreesRowsAndValuesAsSequential) {
  SimServer sim;
  for (const std::string qq : {"10001", "30001"}) {
    SCOPED_TRACE(qq);
    OverlapRuns runs(sim);
    const Outcome sequential = runs.Run(qq, 1, "sequential");
    const Outcome overlapped = runs.Run(qq, 8, "overlapped");
    EXPECT_EQ(sequential, overlapped);
    EXPECT_GT(sequential.rows[1].size(), 0u);  // pictures were queued
    EXPECT_GT(FilesBelow(runs.Kept("sequential")).size(), 10u);
    EXPECT_EQ(DifferingFiles(runs.Kept("sequential"), runs.Kept("overlapped")), std::vector<std::string>{});
    EXPECT_FALSE(HasTemporaries(runs.Kept("overlapped")));
  }
}

// Picture 5 and photo 2 of the demo account's runs fail, picture 4 and
// photo 1 arrive after those behind them: only the failed items' files and
// the photo download's closing notice differ from a clean run, and the
// sequential run with the same faults gives the same outcome.
TEST(OverlappedTransfers, AFaultInTheMiddleOfABatchChangesNothingElse) {
  SimServer sim;
  OverlapRuns runs(sim);
  const Outcome clean = runs.Run("10001", 8, "clean");
  sim.AddFault(qzsim::blog_picture_path("10001", "1002", 1) + "=reset-before");
  sim.AddFault(qzsim::blog_picture_path("10001", "1002", 0) + "=latency:400");
  sim.AddFault(qzsim::album_photo_path("10001", "a1001", 1) + "=status:500");
  sim.AddFault(qzsim::album_photo_path("10001", "a1001", 0) + "=latency:400");
  const Outcome overlapped = runs.Run("10001", 8, "overlapped");
  const Outcome sequential = runs.Run("10001", 1, "sequential");
  EXPECT_EQ(overlapped, sequential);
  EXPECT_EQ(DifferingFiles(runs.Kept("sequential"), runs.Kept("overlapped")), std::vector<std::string>{});

  Outcome expected = clean;
  ASSERT_EQ(expected.notices.back(), "下载完成");
  expected.notices.back() += "\r\n其中 1 张相片下载失败";
  const auto blogDone = std::find(expected.notices.begin(), expected.notices.end(), "日志下载完成！");
  ASSERT_NE(blogDone, expected.notices.end());
  *blogDone += "\r\n其中 1 个文件下载失败";
  EXPECT_EQ(overlapped, expected);
  const std::string failedPicture = "10001/旅游/夏日海边游记5.jpg", failedPhoto = "10001/旅行/海边2.jpg";
  EXPECT_EQ(DifferingFiles(runs.Kept("clean"), runs.Kept("overlapped")),
            (std::vector<std::string>{failedPicture, failedPhoto}));
  EXPECT_EQ(std::filesystem::file_size(host::PathFromUtf8(runs.Kept("overlapped") + "/" + failedPicture)), 0u);
}

// Each download lands on its target as the bytes received, whether it could
// stream into the working folder ahead of its turn or, with no folder to hold
// a temporary, is fetched whole at its turn; no address means empty bytes.
TEST(FileDownloads, EveryDownloadLandsOnItsTargetWithTheBytesReceived) {
  TempDir dir;
  const std::string photo0 = qzsim::album_photo_path("40001", "gen1", 0);
  const std::string photo1 = qzsim::album_photo_path("40001", "gen1", 1);
  for (const std::string& work : {dir.path(), dir.path() + "/missing"}) {
    SCOPED_TRACE(work);
    SimServer sim({"--fault", "gen1/1\\.jpg=status:404*1"});
    HttpClient http;
    FileDownloads downloads(http, gbk::fromUtf8(work), {sim.url() + photo0, std::nullopt, sim.url() + photo1});
    const std::string target = gbk::fromUtf8(dir.path()) + "\\photo.jpg";

    EXPECT_TRUE(downloads.Take(0).complete);
    EXPECT_EQ(downloads.SaveTo(target), FileDownloads::Saved::Written);
    EXPECT_EQ(files::ReadFile(target), qzsim::media_bytes(photo0, 20000));

    EXPECT_FALSE(downloads.Take(1).requested);
    EXPECT_EQ(downloads.SaveTo(target), FileDownloads::Saved::Written);
    EXPECT_EQ(files::ReadFile(target), "");

    EXPECT_EQ(downloads.Take(2).status, 404);
    EXPECT_EQ(downloads.Retry().status, 200);
    EXPECT_EQ(downloads.SaveTo(gbk::fromUtf8(dir.path()) + "\\no\\such.jpg"), FileDownloads::Saved::Failed);
    EXPECT_EQ(files::ReadFile(target), "");
    EXPECT_FALSE(HasTemporaries(dir.path()));
  }
}

// An address given again is requested once while the file its first whole
// download was saved to still holds its bytes; a later download finds none
// (another file was saved over it, or the first did not come whole) and is
// fetched at its own turn.
TEST(FileDownloads, AnAddressGivenAgainIsRequestedOnceWhileItsFileStands) {
  TempDir dir;
  const std::string photo0 = qzsim::album_photo_path("40001", "gen1", 0);
  const std::string photo1 = qzsim::album_photo_path("40001", "gen1", 1);
  const std::string photo2 = qzsim::album_photo_path("40001", "gen1", 2);
  SimServer sim({"--fault", "gen1/2\\.jpg=status:404*1"});
  HttpClient http;
  const std::string base = gbk::fromUtf8(dir.path());
  const std::string url0 = sim.url() + photo0, url1 = sim.url() + photo1, url2 = sim.url() + photo2;
  FileDownloads downloads(http, base, {url0, url0, url1, url0, url0, url2, url2});
  const struct {
    std::string target;
    const std::string* photo;
    long status;
  } steps[] = {
      {"a.jpg", &photo0, 200}, {"b.jpg", &photo0, 200},  // from a.jpg
      {"a.jpg", &photo1, 200},                           // over the first copy of photo 0
      {"c.jpg", &photo0, 200},                           // fetched again
      {"d.jpg", &photo0, 200},                           // from c.jpg
      {"e.jpg", &photo2, 404},                           // the error page, not whole
      {"f.jpg", &photo2, 200},                           // fetched again
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].target + " " + *steps[i].photo);
    const HttpResult result = downloads.Take(i);
    EXPECT_EQ(result.status, steps[i].status);
    EXPECT_EQ(downloads.SaveTo(base + "\\" + steps[i].target, CameWhole(result)), FileDownloads::Saved::Written);
    if (steps[i].status == 200) {
      EXPECT_EQ(files::ReadFile(base + "\\" + steps[i].target), qzsim::media_bytes(*steps[i].photo, 20000));
    }
  }
  EXPECT_EQ(files::ReadFile(base + "\\a.jpg"), qzsim::media_bytes(photo1, 20000));
  EXPECT_EQ(files::ReadFile(base + "\\b.jpg"), qzsim::media_bytes(photo0, 20000));
  EXPECT_EQ(RequestsWith(sim, photo0).size(), 2u);
  EXPECT_EQ(RequestsWith(sim, photo1).size(), 1u);
  EXPECT_EQ(RequestsWith(sim, photo2).size(), 2u);
  EXPECT_FALSE(HasTemporaries(dir.path()));
}

}  // namespace
}  // namespace qz::test
