// Hostile names and hostile pages: names that try to leave the download root
// or that no file system takes as they are, picture addresses that point at
// this machine or into their own file names, a comment count in the
// millions. Nothing may escape the download root, no post, picture or video
// may be lost to its name, and every run ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "album/photo_paths.h"
#include "blog/comment_block.h"
#include "blog/post_paths.h"
#include "fault_run.h"
#include "media_bytes.h"
#include "media_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/safe_name.h"
#include "support/app_fixture.h"
#include "support/sim_server.h"
#include "unit/video_fake_window.h"
#include "video/scan_videos.h"
#include "video/video_capture.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::string kHostileMedia = std::string(QZDL_FAULTS_ACCOUNTS_DIR) + "/hostile_media.json";

// The rows a "print-list" printed: every output line that is no message.
std::vector<std::vector<std::string>> ListedRows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("提示: ", 0) == 0 || line.rfind("错误: ", 0) == 0 || line.rfind("打开: ", 0) == 0) continue;
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(gbk::fromUtf8(cell));
    rows.push_back(cells);
  }
  return rows;
}

// The files the list page links, relative to the root, as host paths.
std::vector<std::string> ListPageLinks(const std::string& listPage) {
  std::vector<std::string> links;
  for (size_t at = listPage.find("href="); at != std::string::npos; at = listPage.find("href=", at + 5)) {
    const size_t end = listPage.find('>', at);
    const std::string href = listPage.substr(at + 5, end - at - 5);
    if (href.rfind("http", 0) == 0 || href.rfind("\"http", 0) == 0) continue;
    std::string raw;  // percent escapes undone
    for (size_t i = 0; i < href.size(); ++i) {
      if (href[i] == '%' && i + 2 < href.size()) {
        raw += static_cast<char>(std::stoi(href.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        raw += href[i];
      }
    }
    links.push_back(files::HostPath(raw));
  }
  return links;
}

TEST(HostileNames, BlogPostsPicturesAndTheBookStayInsideTheRootUnderTheirOwnNames) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Chain chain = BlogChain(CommandLineExportsText());
  chain.qq = "30001";
  // The rows as the download saw them: the e-book sorts the list.
  chain.actions.insert(chain.actions.begin() + 2, {"print-list", "blog"});
  Sandbox sandbox;
  const Snapshot before = TakeSnapshot(sandbox.path());
  const BoundedRun run = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(run.ended) << run.out;
  const std::vector<std::string> messages = MessageLines(run.out);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "提示: 该QQ总共有日志 13 篇");
  EXPECT_EQ(messages.back(), "提示: 电子书打包完成！");
  EXPECT_EQ(PathsOutside(ChangedPaths(before, TakeSnapshot(sandbox.path())), Sandbox::RootInSandbox(chain)),
            std::vector<std::string>{});

  const std::string root = gbk::fromUtf8(sandbox.SaveLocation() + chain.qq);
  const auto rows = ListedRows(run.out);
  ASSERT_EQ(rows.size(), 13u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];  // number, title, category, date, id
    SCOPED_TRACE(gbk::toUtf8(row[2]));
    const std::string page = files::ReadFile(blog::PostPagePath(root, row[2], row[1], row[0]));
    EXPECT_NE(page.find(G("名字")), std::string::npos);
    // One picture a post, numbered in list order, saved whole and linked.
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(files::ReadFile(blog::PicturePath(root, row[2], row[1], number)),
              qzsim::media_bytes(qzsim::blog_picture_path(chain.qq, row[4], 0), 1000 + i));
    EXPECT_NE(page.find(blog::PageHref(blog::PictureFileName(row[1], number))), std::string::npos);
    if (CommandLineExportsText()) {
      EXPECT_TRUE(files::Exists(blog::TextFilePath(root, row[2], row[1], row[0])));
    }
  }
  const auto links = ListPageLinks(files::ReadFile(blog::ListPagePath(root)));
  EXPECT_EQ(links.size(), 13u);
  for (const auto& link : links) EXPECT_TRUE(fs::is_regular_file(files::HostPath(root) + "/" + link)) << link;
  // The book is named after the nickname "..\..\坏名字".
  EXPECT_TRUE(files::Exists(root + "\\" + SafeName(G("..\\..\\坏名字"), G("的日志.chm"))));
}

TEST(HostileNames, PhotosStayInsideTheRootUnderTheirOwnNames) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Chain chain = AlbumChain(false);
  chain.qq = "30001";
  chain.actions = {"list-albums", "print-list", "photos", "download-photos"};
  Sandbox sandbox;
  const Snapshot before = TakeSnapshot(sandbox.path());
  const BoundedRun run = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(run.ended) << run.out;
  const std::vector<std::string> messages = MessageLines(run.out);
  ASSERT_EQ(messages.size(), 4u) << run.out;
  EXPECT_EQ(messages[0], "提示: 该QQ总共有 13 个相册\\r\\n\\r\\n总共 25 张相片");
  EXPECT_EQ(messages[2], "提示: 下载完成");
  EXPECT_EQ(PathsOutside(ChangedPaths(before, TakeSnapshot(sandbox.path())), Sandbox::RootInSandbox(chain)),
            std::vector<std::string>{});

  // Each photo under its own name in its album's folder, whole: the first
  // album's photos are 2000 bytes, the others' 1500.
  const std::string root = gbk::fromUtf8(sandbox.SaveLocation() + chain.qq);
  const auto rows = ListedRows(run.out);  // number, name, album, upload time, address
  ASSERT_EQ(rows.size(), 25u);
  std::set<std::string> saved;
  for (const auto& row : rows) {
    SCOPED_TRACE(gbk::toUtf8(row[2] + " / " + row[1]));
    const std::string path = row[4].substr(row[4].find("/media/"));
    const std::string file = album::PhotoPath(root, row[2], row[1], row[0]);
    EXPECT_EQ(files::ReadFile(file), qzsim::media_bytes(path, path.find("/h1/") != std::string::npos ? 2000 : 1500));
    saved.insert(file);
  }
  EXPECT_EQ(saved.size(), rows.size());
}

TEST(HostileNames, CapturedVideosLandInTheVideoFolderUnderTheirTitles) {
  SimServer sim({"--accounts", kHostileMedia});
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  TempDir cache;
  AppFixture f(sim);
  f.view.SetQQ("30002");
  f.view.SetSaveLocation(sandbox.SaveLocation());
  video::ScanVideos(f.app);
  ASSERT_EQ(f.view.LastNotice(), "该空间共有 8 个视频");

  const Snapshot before = TakeSnapshot(sandbox.path());
  std::set<std::string> saved;
  for (int row = 0; row < f.app.lists.videos.RowCount(); ++row) {
    const std::string title = f.app.lists.videos.Cell(row, 1);
    SCOPED_TRACE(gbk::toUtf8(title));
    // The cache holds the played file; the window lists it and the user
    // double-clicks it.
    const std::string cached = cache.path() + "/clip" + std::to_string(row) + "[1].flv";
    const std::string bytes = "FLV video " + std::to_string(row);
    ASSERT_TRUE(files::WriteFile(gbk::fromUtf8(cached), bytes));
    f.app.lists.videos.SetCurrentRow(row);
    video::OpenVideoCapture(f.app, [&] {
      FakeCaptureWindow window;
      window.AddEntry(video::CaptureList::Names, "clip.flv");
      window.AddEntry(video::CaptureList::Paths, gbk::fromUtf8(cached));
      window.SelectIndex(0);
      video::SaveCapturedVideo(f.app, window);
    });
    EXPECT_EQ(f.view.LastNotice(), "下载成功");
    const std::string target = f.app.DownloadRoot() + G("\\视频\\") + SafeName(title, ".flv");
    EXPECT_EQ(files::ReadFile(target), bytes);
    saved.insert(target);
  }
  EXPECT_EQ(saved.size(), 8u);  // eight titles, eight files
  EXPECT_EQ(PathsOutside(ChangedPaths(before, TakeSnapshot(sandbox.path())), "save/30002"), std::vector<std::string>{});
}

TEST(HostilePages, LocalAndSelfReferringPictureAddressesAndAnEndlessCommentCount) {
  // Every comment page fails, and one post claims 99999999 comments.
  SimServer sim({"--accounts", kHostileMedia, "--fault", "blog_get_data=status:500"});
  ASSERT_TRUE(sim.running());
  Chain chain = BlogChain(false);
  chain.qq = "30002";
  chain.actions = {"list-blog", "download-blog"};
  Sandbox sandbox;
  const Snapshot before = TakeSnapshot(sandbox.path());
  const BoundedRun run = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(run.ended) << run.out;
  // The failed comment pages and the pictures that cannot be requested are counted.
  EXPECT_TRUE(std::regex_match(MessageLines(run.out).back(),
                               std::regex("提示: 日志下载完成！\\\\r\\\\n其中 [1-9][0-9]* 个文件下载失败")))
      << run.out;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(PathsOutside(ChangedPaths(before, TakeSnapshot(sandbox.path())), "save/30002"), std::vector<std::string>{});

  // A count no service could mean costs a few failed pages and those the
  // overlapped requests started ahead of them: a few dozen, not millions.
  int commentPages = 0;
  for (const auto& target : sim.RequestLog())
    if (target.find("blog_get_data") != std::string::npos && target.find("blogid=30&") != std::string::npos)
      ++commentPages;
  EXPECT_GE(commentPages, blog::kMaxCommentPagesFailedInARow);
  EXPECT_LT(commentPages, 100);

  // The post "j" shows the addresses "j" and "1.jpg", which its own picture
  // names "j1.jpg" and "j2.jpg" contain; "本地" shows a file of this machine
  // and an empty address. None of them is fetched, and the pages are saved.
  const std::string root = gbk::fromUtf8(sandbox.SaveLocation()) + "30002";
  for (const char* picture :
       {"\\图片\\j1.jpg", "\\图片\\j2.jpg", "\\图片\\本地3.jpg", "\\图片\\本地4.jpg", "\\图片\\本地5.jpg"}) {
    EXPECT_TRUE(files::Exists(root + G(picture))) << picture;
    EXPECT_EQ(files::ReadFile(root + G(picture)), "") << picture;
  }
  // "j" would come back with every replacement: that page keeps it; "1.jpg"
  // becomes the second picture's name.
  const std::string page = files::ReadFile(root + G("\\图片\\j9.html"));
  EXPECT_NE(page.find("src=\"j\""), std::string::npos);
  EXPECT_NE(page.find("src=\"j2.jpg\""), std::string::npos);
  // The local address is pointed at its (empty) picture like any other.
  EXPECT_NE(files::ReadFile(root + G("\\图片\\本地10.html")).find(G("src=\"本地3.jpg\"")), std::string::npos);
}

}  // namespace
}  // namespace qz::test
