#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "album/download_photos.h"
#include "album/list_albums.h"
#include "album/photo_paths.h"
#include "blog/download_blog_posts.h"
#include "album_test_support.h"
#include "blog_download_fixture.h"  // FilesBelow
#include "media_bytes.h"
#include "media_paths.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "support/app_fixture.h"
#include "support/wait_for.h"

namespace qz::test {
namespace {

const std::string kStart =
    "点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。";

std::string PathOfUrl(const std::string& url) { return url.substr(url.find("/media/")); }

// One download folder per test. The save location ends in a separator, so the
// download root is DIR/QQ.
class PhotoDownloadTest : public AlbumSimTest {
 protected:
  void SetUp() override {
    AlbumSimTest::SetUp();
    f_->view.SetSaveLocation(dir_.path() + "/");
  }

  // Lists the account's albums, then downloads the queue with a clean log.
  void ListAndDownload() {
    album::ListAlbums(f_->app);
    f_->view.notices.clear();
    sim_->ResetLog();
    album::DownloadPhotos(f_->app);
  }
  std::string Root() const { return dir_.path() + "/" + gbk::toUtf8(f_->view.qq); }
  // Host path of a photo row's file, as the path rule names it.
  std::string HostFileOfRow(int row) const {
    const ReportList& q = f_->app.lists.photos;
    return files::HostPath(album::PhotoPath(f_->app.DownloadRoot(), q.Cell(row, 2), q.Cell(row, 1), q.Cell(row, 0)));
  }
  size_t Requests(const std::string& path) const {
    const auto log = sim_->RequestLog();
    return static_cast<size_t>(std::count(log.begin(), log.end(), path));
  }

  TempDir dir_;
};

TEST_F(PhotoDownloadTest, EveryQueuedPhotoLandsAtItsPathWithTheServedBytes) {
  ListAndDownload();
  EXPECT_EQ(f_->view.notices, (std::vector<std::string>{kStart, "下载完成"}));
  EXPECT_EQ(f_->view.opened, std::vector<std::string>{Root()});
  // The two photos named 春游 keep apart through their numbers.
  EXPECT_EQ(FilesBelow(Root()),
            (std::set<std::string>{"家人/全家福1.jpg", "家人/生日2.jpg", "旅行/山顶4.jpg", "旅行/日落3.jpg",
                                   "旅行/春游1.jpg", "旅行/春游5.jpg", "旅行/海边2.jpg"}));
  std::vector<std::string> requested;
  for (const auto& p : DemoPhotos()) {
    SCOPED_TRACE(p.album + "/" + p.name);
    const std::string file = Root() + "/" + p.album + "/" + p.name + std::to_string(p.index + 1) + ".jpg";
    EXPECT_EQ(ReadHostFile(file), ServedPhoto(kDemoQq, p.albumId, p.index, p.bytes));
    requested.push_back("/media/photo/10001/" + p.albumId + "/" + std::to_string(p.index) + ".jpg");
  }
  // Each row once. The photos are in flight together, so they may arrive in
  // any order.
  std::vector<std::string> log = sim_->RequestLog();
  std::sort(log.begin(), log.end());
  std::sort(requested.begin(), requested.end());
  EXPECT_EQ(log, requested);
  EXPECT_EQ(f_->app.lists.photos.CurrentRow(), 6);
  EXPECT_EQ(f_->app.lists.photos.RowCount(), 7);  // the queue stays
}

// The user may type while the download runs: the folder opened at its end is
// the root it held and wrote into, not what the boxes hold by then.
TEST_F(PhotoDownloadTest, OpensTheRootItWroteIntoWhateverIsTypedMeanwhile) {
  // A view whose typed texts change at its progress reports once told to.
  struct TypingView : FakeView {
    std::string laterQq, laterSaveLocation;
    void Progress(const std::string&, int, int) override {
      if (laterQq.empty()) return;
      qq = laterQq;
      saveLocation = laterSaveLocation;
    }
  } view;
  HttpClient http;
  AppContext app(view, http, ServiceHosts(sim_->url()));
  view.SetQQ(kDemoQq);
  view.SetSaveLocation(dir_.path() + "/");
  album::ListAlbums(app);
  view.laterQq = gbk::fromUtf8("20000");
  view.laterSaveLocation = gbk::fromUtf8(dir_.path() + "/elsewhere/");
  album::DownloadPhotos(app);
  EXPECT_EQ(view.LastNotice(), "下载完成");
  EXPECT_EQ(view.opened, std::vector<std::string>{dir_.path() + "/" + kDemoQq});
}

TEST_F(PhotoDownloadTest, MissingQqOrSaveLocationIsRefusedAndBlanksCount) {
  struct Case {
    std::string qq, save;
    bool refused;
  } cases[] = {
      {"", "D", true}, {kDemoQq, "", true}, {"", "", true}, {" ", "S", false},  // blanks are content here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qq + "|" + c.save);
    AppFixture f(*sim_);
    f.view.SetQQ(c.qq);
    f.view.SetSaveLocation(c.save.empty() ? "" : dir_.path() + "/" + c.save);
    album::DownloadPhotos(f.app);
    if (c.refused) {
      EXPECT_EQ(f.view.notices, std::vector<std::string>{"请先输入QQ号码并选择保存位置"});
      EXPECT_TRUE(f.view.opened.empty());
    } else {
      EXPECT_EQ(f.view.notices, (std::vector<std::string>{kStart, "下载完成"}));
      EXPECT_TRUE(std::filesystem::is_directory(host::PathFromUtf8(dir_.path() + "/" + c.save + c.qq)));
    }
  }
}

TEST_F(PhotoDownloadTest, EmptyQueueCreatesTheRootAndRequestsNothing) {
  sim_->ResetLog();
  album::DownloadPhotos(f_->app);
  EXPECT_EQ(f_->view.notices, (std::vector<std::string>{kStart, "下载完成"}));
  EXPECT_TRUE(std::filesystem::is_directory(host::PathFromUtf8(Root())));
  EXPECT_EQ(f_->view.opened, std::vector<std::string>{Root()});
  EXPECT_TRUE(sim_->RequestLog().empty());
}

TEST_F(PhotoDownloadTest, AFailingPhotoIsRetriedThenMarkedAndCounted) {
  const DemoPhoto& seaside = DemoPhotos()[1];  // 海边, 25000 bytes
  const std::string path = "/media/photo/10001/a1001/1.jpg";
  const std::string served = ServedPhoto(kDemoQq, seaside.albumId, seaside.index, seaside.bytes);
  enum class Left { Whole, Empty, FirstHalf, NotThePhoto };
  struct Case {
    std::string mode;
    size_t tries;
    bool failed;
    Left left;
  } cases[] = {
      {"status:404", 3, true, Left::NotThePhoto},
      {"status:503", 3, true, Left::NotThePhoto},
      {"reset-before", 3, true, Left::Empty},
      {"reset-mid", 3, true, Left::FirstHalf},  // the bytes received so far
      {"short", 3, true, Left::Whole},          // all sent, but less than announced
      {"status:500*2", 3, false, Left::Whole},  // passing faults cost nothing
      {"reset-mid*1", 2, false, Left::Whole},
  };
  for (int connections : {1, 8}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.mode + ", connections " + std::to_string(connections));
      // No copy of the photo from an earlier case: one would be kept.
      std::filesystem::remove(host::PathFromUtf8(Root() + "/旅行/海边2.jpg"));
      sim_->ClearFaults();
      sim_->AddFault("a1001/1\\.jpg=" + c.mode);
      AppFixture f(*sim_, Connections(connections));
      // Every photo fetched again, as in the first case: the photos the
      // record holds from the cases before would not be.
      f.app.mediaFetch = MediaFetch::Full;
      f.view.SetQQ(kDemoQq);
      f.view.SetSaveLocation(dir_.path() + "/");
      album::ListAlbums(f.app);
      f.view.notices.clear();
      sim_->ResetLog();
      album::DownloadPhotos(f.app);

      const size_t requests = Requests(path);
      // A kept-alive connection closed before any answer is retried by the HTTP
      // library itself, below our own tries: once with a single connection;
      // with several, on other kept-alive connections too.
      const size_t byLibrary = c.mode != "reset-before" ? 0 : connections == 1 ? 1 : 5 * c.tries;
      EXPECT_GE(requests, c.tries);
      EXPECT_LE(requests, c.tries + byLibrary);
      EXPECT_EQ(sim_->RequestLog().size(), 6 + requests);  // every other photo once
      EXPECT_EQ(f.view.notices,
                (std::vector<std::string>{kStart, c.failed ? "下载完成\r\n其中 1 张相片下载失败" : "下载完成"}));
      bool exists = false;
      const std::string left = ReadHostFile(Root() + "/旅行/海边2.jpg", &exists);
      EXPECT_TRUE(exists);  // the file that marks the failure is written all the same
      switch (c.left) {
        case Left::Whole:
          EXPECT_EQ(left, served);
          break;
        case Left::Empty:
          EXPECT_EQ(left, "");
          break;
        case Left::FirstHalf:
          EXPECT_EQ(left, served.substr(0, served.size() / 2));
          break;
        case Left::NotThePhoto:
          EXPECT_NE(left, served);
          break;
      }
      EXPECT_EQ(ReadHostFile(Root() + "/旅行/日落3.jpg"), ServedPhoto(kDemoQq, "a1001", 2, 18000));
      EXPECT_EQ(f.view.opened, std::vector<std::string>{Root()});
    }
  }
}

TEST_F(PhotoDownloadTest, EveryFailingPhotoIsCounted) {
  sim_->AddFault("/media/photo/=status:500");
  ListAndDownload();
  EXPECT_EQ(sim_->RequestLog().size(), 21u);  // 7 photos, 3 tries each
  EXPECT_EQ(f_->view.notices, (std::vector<std::string>{kStart, "下载完成\r\n其中 7 张相片下载失败"}));
}

TEST_F(PhotoDownloadTest, APhotoThatCannotBeWrittenEndsWithOneErrorBox) {
  // A file where the album folder must go: neither folder nor photos can be made.
  std::filesystem::create_directory(host::PathFromUtf8(Root()));
  std::ofstream(host::PathFromUtf8(Root() + "/家人")) << "in the way";
  ListAndDownload();
  // One error box naming the first path, no completion notice.
  EXPECT_EQ(f_->view.notices, std::vector<std::string>{kStart});
  EXPECT_EQ(f_->view.errors, std::vector<std::string>{"文件写入失败：" + Root() + "/家人\r\n共有 2 个文件没有保存"});
  EXPECT_EQ(ReadHostFile(Root() + "/旅行/山顶4.jpg"), ServedPhoto(kDemoQq, "a1001", 3, 30000));
}

TEST_F(PhotoDownloadTest, HostileNamesStayInsideTheRootAndKeepTheirPhotos) {
  f_->view.SetQQ("30001");
  ListAndDownload();
  EXPECT_EQ(f_->view.notices, (std::vector<std::string>{kStart, "下载完成"}));
  const ReportList& queue = f_->app.lists.photos;
  ASSERT_EQ(queue.RowCount(), 25);
  std::set<std::string> expected;
  for (int row = 0; row < queue.RowCount(); ++row) {
    SCOPED_TRACE(gbk::toUtf8(queue.Cell(row, 2)) + " / " + gbk::toUtf8(queue.Cell(row, 1)));
    const std::string file = HostFileOfRow(row);
    ASSERT_EQ(file.rfind(Root() + "/", 0), 0u);
    expected.insert(host::Utf8FromPath(
        std::filesystem::relative(host::PathFromUtf8(file), host::PathFromUtf8(Root())).generic_u8string()));
    const std::string bytes = ReadHostFile(file);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, qzsim::media_bytes(PathOfUrl(gbk::toUtf8(queue.Cell(row, 4))), bytes.size()));
  }
  EXPECT_EQ(FilesBelow(Root()), expected);  // one file per photo, no two the same
  EXPECT_EQ(expected.size(), 25u);
  // Nothing beside the root in the save location.
  std::vector<std::string> top;
  for (const auto& e : std::filesystem::directory_iterator(host::PathFromUtf8(dir_.path())))
    top.push_back(host::Utf8FromPath(e.path().filename()));
  EXPECT_EQ(top, std::vector<std::string>{"30001"});
}

// Names that meet get one file each: the photo that comes first keeps the
// name, a later one with another address gets " (2)" before ".jpg" (two
// albums of one name, 花1 as photo 1 and 花 as photo 11, a photo on a blog
// picture saved earlier in a category folder of the album's name).
TEST(PhotoDownloadSharedNames, EveryPhotoKeepsAFileOfItsOwn) {
  TempDir dir;
  std::string eleven;
  for (int i = 2; i <= 10; ++i) eleven += R"({"name": "x", "uploadtime": "t", "bytes": 50},)";
  SimServer sim(ExtraAccount(dir, R"({"qq": "50001",
      "posts": [{"id": "9001", "title": "花", "category": "同名", "date": "2010-01-01 10:00", "body": "<p>{pic:0}</p>",
                 "pictures": [{"bytes": 300}]}],
      "albums": [
      {"id": "c1", "name": "同名", "photos": [
          {"name": "p", "uploadtime": "t1", "bytes": 100}, {"name": "q", "uploadtime": "t2", "bytes": 150}]},
      {"id": "c2", "name": "同名", "photos": [{"name": "p", "uploadtime": "t3", "bytes": 200}]},
      {"id": "c3", "name": "数", "photos": [{"name": "花1", "uploadtime": "t", "bytes": 111},)" +
                                      eleven + R"({"name": "花", "uploadtime": "t", "bytes": 222}]}]})"));
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  f.view.SetQQ("50001");
  f.view.SetSaveLocation(dir.path() + "/");
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  blog::DownloadBlogPosts(f.app);
  ASSERT_EQ(f.view.LastNotice(), "日志下载完成！");
  const std::string root = dir.path() + "/50001";
  const std::string picture = ReadHostFile(root + "/同名/花1.jpg");
  ASSERT_EQ(picture.size(), 300u) << ::testing::PrintToString(FilesBelow(root));
  // The album 同名 gets a photo 花 number 1 as well.
  album::ListAlbums(f.app);
  album::DownloadPhotos(f.app);
  EXPECT_EQ(f.view.LastNotice(), "下载完成");
  const std::set<std::string> files = FilesBelow(root);
  for (const char* file : {"同名/p1.jpg", "同名/q2.jpg", "同名/p1 (2).jpg", "数/花11.jpg", "数/花11 (2).jpg"})
    EXPECT_TRUE(files.count(file)) << file;
  EXPECT_EQ(ReadHostFile(root + "/同名/p1.jpg"), ServedPhoto("50001", "c1", 0, 100));
  EXPECT_EQ(ReadHostFile(root + "/同名/q2.jpg"), ServedPhoto("50001", "c1", 1, 150));
  EXPECT_EQ(ReadHostFile(root + "/同名/p1 (2).jpg"), ServedPhoto("50001", "c2", 0, 200));
  EXPECT_EQ(ReadHostFile(root + "/数/花11.jpg"), ServedPhoto("50001", "c3", 0, 111));
  EXPECT_EQ(ReadHostFile(root + "/数/花11 (2).jpg"), ServedPhoto("50001", "c3", 10, 222));
  EXPECT_EQ(ReadHostFile(root + "/同名/花1.jpg"), picture) << "the blog picture stays";

  // A second run gives every photo the same name again, and fetches none.
  sim.ResetLog();
  album::DownloadPhotos(f.app);
  EXPECT_EQ(f.view.LastNotice(), "下载完成");
  EXPECT_EQ(FilesBelow(root), files);
  EXPECT_TRUE(RequestsWith(sim, "/media/photo/").empty());
}

// A photo address listed again (in its album and in another) is requested
// once; every row still gets its own file with the photo's bytes.
TEST(PhotoDownloadSharedNames, AnAddressListedAgainIsRequestedOnce) {
  TempDir dir;
  const std::string shared = "http://{host}" + qzsim::album_photo_path("50004", "d1", 0);
  SimServer sim(ExtraAccount(dir, R"({"qq": "50004", "albums": [
      {"id": "d1", "name": "一", "photos": [
          {"name": "p", "uploadtime": "t1", "bytes": 1000},
          {"name": "q", "uploadtime": "t2", "bytes": 1000, "url": ")" +
                                      shared + R"("}]},
      {"id": "d2", "name": "二", "photos": [
          {"name": "r", "uploadtime": "t3", "bytes": 1000, "url": ")" +
                                      shared + R"("},
          {"name": "s", "uploadtime": "t4", "bytes": 500}]}]})"));
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  f.view.SetQQ("50004");
  f.view.SetSaveLocation(dir.path() + "/");
  album::ListAlbums(f.app);
  sim.ResetLog();
  album::DownloadPhotos(f.app);
  EXPECT_EQ(f.view.LastNotice(), "下载完成");
  // Transfers run side by side: the requests come in any order, each once.
  std::vector<std::string> requested = sim.RequestLog();
  std::sort(requested.begin(), requested.end());
  std::vector<std::string> expected = {qzsim::album_photo_path("50004", "d1", 0),
                                       qzsim::album_photo_path("50004", "d2", 1)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(requested, expected);
  const std::string root = dir.path() + "/50004";
  EXPECT_EQ(FilesBelow(root), (std::set<std::string>{"一/p1.jpg", "一/q2.jpg", "二/r1.jpg", "二/s2.jpg"}));
  for (const char* file : {"一/p1.jpg", "一/q2.jpg", "二/r1.jpg"})
    EXPECT_EQ(ReadHostFile(root + "/" + file), ServedPhoto("50004", "d1", 0, 1000)) << file;
  EXPECT_EQ(ReadHostFile(root + "/二/s2.jpg"), ServedPhoto("50004", "d2", 1, 500));
}

// A queue holding the photos of two accounts (10001, then 50001) writes
// below both roots: both are held against other runs for the download.
class PhotoRootsOfTwoAccounts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    accounts_ = std::make_unique<TempDir>();
    sim_ = std::make_unique<SimServer>(ExtraAccount(*accounts_, R"({"qq": "50001", "albums": [
        {"id": "b1", "name": "另一个", "photos": [
            {"name": "海边", "uploadtime": "t1", "bytes": 1200}, {"name": "海边", "uploadtime": "t2", "bytes": 1300}]}]})"));
  }
  static void TearDownTestSuite() {
    sim_.reset();
    accounts_.reset();
  }
  void SetUp() override { ASSERT_TRUE(sim_->running()); }

  // A run whose queue holds the photos of `first`, then of `second`, with
  // `first` typed when it downloads.
  std::unique_ptr<AppFixture> QueueBoth(const std::string& first, const std::string& second) {
    auto f = std::make_unique<AppFixture>(*sim_);
    f->view.SetSaveLocation(dir_.path() + "/");
    for (const std::string& qq : {first, second}) {
      f->view.SetQQ(qq);
      album::ListAlbums(f->app);
    }
    f->view.SetQQ(first);
    f->view.notices.clear();
    return f;
  }
  std::string Root(const std::string& qq) const { return dir_.path() + "/" + qq; }
  // The photo files below a root (the lock file of a run is not one).
  std::set<std::string> Photos(const std::string& qq) const {
    std::set<std::string> files = FilesBelow(Root(qq));
    files.erase("~qzdl.lock.");
#ifdef _WIN32
    // Windows drops the dot that ends a name: there the lock file is listed so.
    files.erase("~qzdl.lock");
#endif
    return files;
  }
  // Holds a root the way another run of the program does.
  void HoldAsAnotherRun(files::FolderLock& lock, const std::string& qq) {
    std::filesystem::create_directories(Root(qq));
    ASSERT_TRUE(lock.TryLock(gbk::fromUtf8(Root(qq))));
  }

  static inline const std::set<std::string> kPhotosOf10001 = {"家人/全家福1.jpg", "家人/生日2.jpg", "旅行/山顶4.jpg",
                                                              "旅行/日落3.jpg",   "旅行/春游1.jpg", "旅行/春游5.jpg",
                                                              "旅行/海边2.jpg"};
  static inline const std::set<std::string> kPhotosOf50001 = {"另一个/海边1.jpg", "另一个/海边2.jpg"};
  static inline std::unique_ptr<TempDir> accounts_;
  static inline std::unique_ptr<SimServer> sim_;
  TempDir dir_;
};

// Another run holds 10001's root while 50001 is typed: the download waits
// for it without holding its own root meanwhile (the roots are taken in one
// order, so two runs never each hold what the other waits for), then stops
// with the notice naming the busy root, having written nothing.
TEST_F(PhotoRootsOfTwoAccounts, AnotherRunHoldingTheOtherAccountsRootRefusesTheWholeDownload) {
  auto f = QueueBoth("50001", "10001");
  ASSERT_EQ(f->app.lists.photos.RowCount(), 9);
  files::FolderLock other;
  HoldAsAnotherRun(other, "10001");
  // A lock file an earlier run left in 50001's root (a run that ended
  // without letting go, say): whoever holds the root locks this file and
  // removes it when it lets go, so its standing afterwards shows that the
  // download never held the root, however briefly.
  const std::string leftLock = Root("50001") + "/~qzdl.lock.";
  std::filesystem::create_directories(Root("50001"));
  std::ofstream(leftLock).put('x');
  album::DownloadPhotos(f->app);
  EXPECT_EQ(f->view.notices,
            (std::vector<std::string>{kStart, "另一个下载正在使用这个文件夹，请等它结束后再试：" + Root("10001")}));
  EXPECT_TRUE(f->app.report.refused);
  EXPECT_TRUE(std::filesystem::exists(leftLock)) << "the download held 50001's root";
  EXPECT_EQ(Photos("10001"), std::set<std::string>{});
  EXPECT_EQ(Photos("50001"), std::set<std::string>{});
  files::FolderLock after;
  EXPECT_TRUE(after.TryLock(gbk::fromUtf8(Root("50001"))));
}

TEST_F(PhotoRootsOfTwoAccounts, ADownloadWaitingForTheSecondRootGoesOnWhenItIsFree) {
  auto f = QueueBoth("10001", "50001");
  ASSERT_EQ(f->app.lists.photos.RowCount(), 9);
  files::FolderLock other;
  HoldAsAnotherRun(other, "50001");
  // The other run ends while this one holds the first root and waits.
  std::jthread otherRun([&] {
    WaitFor([&] { return std::filesystem::exists(Root("10001") + "/~qzdl.lock."); });
    other.Unlock();
  });
  album::DownloadPhotos(f->app);
  otherRun.join();
  EXPECT_EQ(f->view.notices, (std::vector<std::string>{kStart, "下载完成"}));
  EXPECT_EQ(Photos("10001"), kPhotosOf10001);
  EXPECT_EQ(Photos("50001"), kPhotosOf50001);
  EXPECT_EQ(ReadHostFile(Root("50001") + "/另一个/海边2.jpg"), ServedPhoto("50001", "b1", 1, 1300));
}

TEST(QzdlCliAlbums, ListsAndDownloadsEveryPhotoOfTheAccount) {
  SimServer sim;
  TempDir dir;
  int status = -1;
  const std::string out = RunProgram({QZDL_CLI_BINARY, "--service", sim.url(), "--qq", kDemoQq, "--save-location",
                                      dir.path() + "/", "list-albums", "download-photos"},
                                     status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(OutputLines(out),
            (std::vector<std::string>{"提示: 该QQ总共有 3 个相册\\r\\n\\r\\n总共 7 张相片", "提示: " + kStart,
                                      "提示: 下载完成", "打开: " + dir.path() + "/10001"}));
  for (const auto& p : DemoPhotos()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(ReadHostFile(dir.path() + "/10001/" + p.album + "/" + p.name + std::to_string(p.index + 1) + ".jpg"),
              ServedPhoto(kDemoQq, p.albumId, p.index, p.bytes));
  }
}

TEST(QzdlCliAlbums, ListAlbumPhotosSelectsTheRowItIsGiven) {
  SimServer sim;
  int status = -1;
  const std::string out = RunProgram({QZDL_CLI_BINARY, "--service", sim.url(), "--qq", kDemoQq, "list-albums",
                                      "list-album-photos", "1", "print-list", "photos", "list-album-photos", "7"},
                                     status);
  EXPECT_EQ(status, 0);
  const auto lines = OutputLines(out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "提示: 该QQ总共有 2 张相片");
  EXPECT_EQ(lines[2].substr(0, lines[2].find('\t', 2)), "1\t全家福");
  EXPECT_EQ(lines[3].substr(0, lines[3].find('\t', 2)), "2\t生日");
  EXPECT_EQ(lines[4], "提示: 该QQ总共有 0 张相片");  // row 7 does not exist: nothing selected

  for (const std::string row : {"-1", "x", "1x", "", "+1", "99999999999"}) {
    SCOPED_TRACE(row);
    RunProgram({QZDL_CLI_BINARY, "--service", sim.url(), "list-album-photos", row}, status);
    EXPECT_EQ(status, 2);
  }
}

}  // namespace
}  // namespace qz::test
