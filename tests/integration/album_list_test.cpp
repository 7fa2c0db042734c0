#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "album/list_album_photos.h"
#include "album/list_albums.h"
#include "album_test_support.h"
#include "support/app_fixture.h"

namespace qz::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::string kNoAlbums = "很遗憾，没有找到相册，可能该空间没有设置为允许所有人访问或没有相册的访问权限！";

class AlbumListTest : public AlbumSimTest {
 protected:
  static std::vector<std::string> PhotoRowsOf(const DemoPhoto& p, const std::string& base) {
    return {std::to_string(p.index + 1), p.name, p.album, "",
            base + "/media/photo/10001/" + p.albumId + "/" + std::to_string(p.index) + ".jpg"};
  }
  // The demo queue as ListAlbums builds it; column 3 (upload time) is checked apart.
  static Rows DemoQueue(const std::string& base, const std::string& albumId = {}) {
    Rows rows;
    for (const auto& p : DemoPhotos())
      if (albumId.empty() || p.albumId == albumId) rows.push_back(PhotoRowsOf(p, base));
    return rows;
  }
  static Rows Then(Rows first, const Rows& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  }
  Rows QueueWithoutTimes() const {
    Rows rows = AppFixture::Rows(f_->app.lists.photos);
    for (auto& row : rows) row[3].clear();
    return rows;
  }
  // An application for `qq` with one photo already queued.
  std::unique_ptr<AppFixture> WithOneQueuedPhoto(const std::string& qq) const {
    auto f = std::make_unique<AppFixture>(*sim_);
    f->view.SetQQ(qq);
    f->app.lists.photos.SetCell(f->app.lists.photos.AppendRow(), 0, "queued");
    return f;
  }
};

TEST_F(AlbumListTest, ListsTheAlbumsThenQueuesEveryPhotoAlbumByAlbum) {
  album::ListAlbums(f_->app);
  const std::string base = sim_->url();
  EXPECT_EQ(AppFixture::Rows(f_->app.lists.albums),
            (Rows{{"1", "旅行", base + "/media/cover/10001/a1001.jpg", "5", "a1001"},
                  {"2", "家人", base + "/media/cover/10001/a1002.jpg", "2", "a1002"},
                  {"3", "空相册", base + "/media/cover/10001/a1003.jpg", "0", "a1003"}}));
  EXPECT_EQ(QueueWithoutTimes(), DemoQueue(base));
  EXPECT_EQ(AppFixture::Rows(f_->app.lists.photos)[4][3], "2010-10-03 09:00:00");
  EXPECT_EQ(f_->app.lists.albums.CurrentRow(), 2);  // rests on the last album
  EXPECT_EQ(f_->view.notices, std::vector<std::string>{"该QQ总共有 3 个相册\r\n\r\n总共 7 张相片"});
  EXPECT_EQ(f_->view.servedMessages, 1);
  EXPECT_TRUE(f_->view.albumFrameEnabled);
  // The album list first; then each album's photo list once. Those are in
  // flight together and may reach the service in any order (the queue above
  // keeps the album order all the same).
  std::vector<std::string> log = sim_->RequestLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "/fcgi-bin/fcg_list_album?uin=10001");
  std::sort(log.begin() + 1, log.end());
  EXPECT_EQ(log, (std::vector<std::string>{
                     "/fcgi-bin/fcg_list_album?uin=10001",
                     "/fcgi-bin/fcg_list_photo?uin=10001&albumid=a1001",
                     "/fcgi-bin/fcg_list_photo?uin=10001&albumid=a1002",
                     "/fcgi-bin/fcg_list_photo?uin=10001&albumid=a1003",
                 }));
}

TEST_F(AlbumListTest, ListingTwiceQueuesEveryPhotoTwice) {
  album::ListAlbums(f_->app);
  album::ListAlbums(f_->app);
  EXPECT_EQ(f_->app.lists.albums.RowCount(), 3);  // rebuilt, not appended
  EXPECT_EQ(QueueWithoutTimes(), Then(DemoQueue(sim_->url()), DemoQueue(sim_->url())));
  EXPECT_EQ(f_->view.LastNotice(), "该QQ总共有 3 个相册\r\n\r\n总共 14 张相片");
}

TEST_F(AlbumListTest, DoubleClickReplacesTheQueueAndListingAppendsBehindIt) {
  album::ListAlbums(f_->app);
  f_->app.lists.albums.SetCurrentRow(1);
  sim_->ResetLog();
  album::ListAlbumPhotos(f_->app);
  EXPECT_EQ(QueueWithoutTimes(), DemoQueue(sim_->url(), "a1002"));
  EXPECT_EQ(f_->view.LastNotice(), "该QQ总共有 2 张相片");
  EXPECT_EQ(sim_->RequestLog(), std::vector<std::string>{"/fcgi-bin/fcg_list_photo?uin=10001&albumid=a1002"});
  EXPECT_EQ(f_->view.servedMessages, 1);  // only ListAlbums serves messages

  album::ListAlbums(f_->app);
  EXPECT_EQ(QueueWithoutTimes(), Then(DemoQueue(sim_->url(), "a1002"), DemoQueue(sim_->url())));
  EXPECT_EQ(f_->view.LastNotice(), "该QQ总共有 3 个相册\r\n\r\n总共 9 张相片");
}

TEST_F(AlbumListTest, DoubleClickOnAnEmptyAlbumOrWithoutSelectionListsNothing) {
  album::ListAlbums(f_->app);
  struct Case {
    int row;
    std::string request;
  } cases[] = {
      {2, "/fcgi-bin/fcg_list_photo?uin=10001&albumid=a1003"},  // 空相册
      {-1, "/fcgi-bin/fcg_list_photo?uin=10001&albumid="},      // nothing selected
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    f_->app.lists.albums.SetCurrentRow(c.row);
    sim_->ResetLog();
    album::ListAlbumPhotos(f_->app);
    EXPECT_EQ(f_->app.lists.photos.RowCount(), 0);
    EXPECT_EQ(f_->view.LastNotice(), "该QQ总共有 0 张相片");
    EXPECT_EQ(sim_->RequestLog(), std::vector<std::string>{c.request});
  }
}

TEST_F(AlbumListTest, BlankQqIsRefusedWithoutARequest) {
  for (const std::string qq : {"", "   ", "　"}) {
    SCOPED_TRACE(qq);
    auto fixture = WithOneQueuedPhoto(qq);
    AppFixture& f = *fixture;
    f.app.lists.albums.SetCell(f.app.lists.albums.AppendRow(), 0, "old");
    sim_->ResetLog();
    album::ListAlbums(f.app);
    EXPECT_EQ(f.view.notices, std::vector<std::string>{"请输入QQ号码！"});
    EXPECT_EQ(f.app.lists.albums.RowCount(), 0);  // emptied before the check
    EXPECT_EQ(f.app.lists.photos.RowCount(), 1);
    EXPECT_TRUE(f.view.albumFrameEnabled);
    EXPECT_TRUE(sim_->RequestLog().empty());
  }
}

TEST_F(AlbumListTest, QqWithABlankIsSentAsTyped) {
  f_->view.SetQQ("100 01");
  album::ListAlbums(f_->app);
  const auto log = sim_->RequestLog();
  ASSERT_EQ(log.size(), 1u);  // no such account: no album, no photo request
  EXPECT_EQ(log[0], "/fcgi-bin/fcg_list_album?uin=100%2001");
  EXPECT_EQ(f_->view.notices, std::vector<std::string>{kNoAlbums});
}

TEST_F(AlbumListTest, NoAlbumListedKeepsTheQueueAndItsTotal) {
  struct Case {
    std::string qq, fault;
    bool lost = false;  // the list brought no whole answer: the notice says so
  } cases[] = {
      {"20000", ""},  // an account without albums
      {"99999", ""},  // a space closed to visitors
      {kDemoQq, "fcg_list_album=status:500", true},
      {kDemoQq, "fcg_list_album=reset-mid", true},
      // Answered whole, yet no album list: nothing, noise, a zero byte in
      // it, an error page sent with status 200. None is a space without albums.
      {kDemoQq, "fcg_list_album=empty", true},
      {kDemoQq, "fcg_list_album=random:3000", true},
      {kDemoQq, "fcg_list_album=zero-byte", true},
      {kDemoQq, "fcg_list_album=status:200", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qq + " " + c.fault);
    sim_->ClearFaults();
    if (!c.fault.empty()) sim_->AddFault(c.fault);
    auto fixture = WithOneQueuedPhoto(c.qq);
    AppFixture& f = *fixture;
    sim_->ResetLog();
    album::ListAlbums(f.app);
    EXPECT_EQ(f.view.notices,
              std::vector<std::string>{std::string(kNoAlbums) + (c.lost ? "\r\n其中 1 页相册列表没有读到" : "")});
    EXPECT_EQ(f.app.report.AnyLoss(), c.lost);
    EXPECT_EQ(f.app.lists.albums.RowCount(), 0);
    EXPECT_EQ(f.app.lists.photos.RowCount(), 1);
    EXPECT_TRUE(f.view.albumFrameEnabled);
    EXPECT_EQ(sim_->RequestLog().size(), 1u);  // no photo request
  }
}

TEST(AlbumListFailures, AnUnreachableServiceIsNotAnEmptySpace) {
  AppFixture f(std::string("http://127.0.0.1:9"));
  f.view.SetQQ(kDemoQq);
  album::ListAlbums(f.app);
  EXPECT_TRUE(f.view.notices.empty());
  EXPECT_EQ(f.view.errors, std::vector<std::string>{"无法连接到服务器，相册列表没有读到，请检查网络后再试"});
  EXPECT_EQ(f.app.lists.photos.RowCount(), 0);
}

TEST_F(AlbumListTest, AFailedPhotoListCostsOnlyItsAlbum) {
  // An error, or an answer that came whole but is no photo list (nothing,
  // noise, a zero byte in it, an error page sent with status 200): the album
  // counts as not read, never as an album without photos. The empty album
  // 空相册 answers a list with nothing in it and costs nothing.
  for (const char* mode : {"status:500", "empty", "random:3000", "zero-byte", "status:200"}) {
    SCOPED_TRACE(mode);
    sim_->ClearFaults();
    sim_->AddFault(std::string("albumid=a1001$=") + mode);
    AppFixture f(*sim_);
    f.view.SetQQ(kDemoQq);
    album::ListAlbums(f.app);
    EXPECT_EQ(f.app.lists.albums.RowCount(), 3);
    Rows queue = AppFixture::Rows(f.app.lists.photos);
    for (auto& row : queue) row[3].clear();
    EXPECT_EQ(queue, DemoQueue(sim_->url(), "a1002"));
    EXPECT_EQ(f.view.notices,
              std::vector<std::string>{"该QQ总共有 3 个相册\r\n\r\n总共 2 张相片\r\n其中 1 页相册列表没有读到"});
    EXPECT_TRUE(f.app.report.AnyLoss());
  }
}

TEST_F(AlbumListTest, RecordsMissingTheirEndMarkerNeitherCrashNorMiscount) {
  // Every second album lacks </total> and every second photo </uploadtime>:
  // records merge, fewer rows are listed, and the total still counts the rows.
  sim_->AddFault("fcg_list_album=mangle");
  sim_->AddFault("fcg_list_photo=mangle");
  album::ListAlbums(f_->app);
  const int albums = f_->app.lists.albums.RowCount();
  const int photos = f_->app.lists.photos.RowCount();
  EXPECT_GT(albums, 0);
  EXPECT_LT(albums, 3);
  EXPECT_LT(photos, 7);
  EXPECT_EQ(f_->view.LastNotice(),
            "该QQ总共有 " + std::to_string(albums) + " 个相册\r\n\r\n总共 " + std::to_string(photos) + " 张相片");
  EXPECT_EQ(f_->app.lists.albums.Cell(0, 4), "a1001");
}

// An account written for this suite: the count the service reports differs
// from the photos it lists, and two albums share one name.
class AlbumCountTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(AlbumCountTest, CountColumnShowsTheServicesCountAndTheTotalTheListedPhotos) {
  SimServer sim(ExtraAccount(dir, R"({"qq": "50001", "albums": [
      {"id": "c1", "name": "同名", "total": 9, "photos": [
          {"name": "p", "uploadtime": "t1", "bytes": 100}, {"name": "q", "uploadtime": "t2", "bytes": 100}]},
      {"id": "c2", "name": "同名", "photos": [{"name": "p", "uploadtime": "t3", "bytes": 200}]}]})"));
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  f.view.SetQQ("50001");
  album::ListAlbums(f.app);
  const Rows albums = AppFixture::Rows(f.app.lists.albums);
  ASSERT_EQ(albums.size(), 2u);
  EXPECT_EQ(albums[0][3], "9");
  EXPECT_EQ(albums[1][3], "1");
  const Rows photos = AppFixture::Rows(f.app.lists.photos);
  ASSERT_EQ(photos.size(), 3u);
  EXPECT_EQ(photos[2][0], "1");  // numbers restart in every album
  EXPECT_EQ(photos[2][2], "同名");
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"该QQ总共有 2 个相册\r\n\r\n总共 3 张相片"});
}

}  // namespace
}  // namespace qz::test
