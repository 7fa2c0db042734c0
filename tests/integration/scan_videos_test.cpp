#include "video/scan_videos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/app_fixture.h"

namespace qz::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The demo account's player addresses by post title: one video in post 1003,
// two in post 1004; its four other posts have none.
std::map<std::string, std::vector<std::string>> DemoPlayers(const SimServer& sim) {
  return {{"我的第一个视频", {sim.url() + "/player/10001/1003/0.html"}},
          {"两段旅行视频", {sim.url() + "/player/10001/1004/0.html", sim.url() + "/player/10001/1004/1.html"}}};
}

// The rows without their numbers.
Rows WithoutNumbers(Rows rows) {
  for (auto& r : rows) r[0].clear();
  return rows;
}

std::vector<std::string> Requests(const SimServer& sim, const std::string& path) {
  std::vector<std::string> out;
  for (const auto& line : sim.RequestLog())
    if (line.find(path) != std::string::npos) out.push_back(line);
  return out;
}

class ScanVideosTest : public ::testing::Test {
 protected:
  SimServer sim;
  AppFixture f{sim};
};

TEST_F(ScanVideosTest, ListsEveryEmbeddedPlayerOfTheAccount) {
  ASSERT_TRUE(sim.running());
  f.view.SetQQ("10001");
  sim.ResetLog();
  video::ScanVideos(f.app);

  EXPECT_EQ(f.view.notices, std::vector<std::string>{"该空间共有 3 个视频"});
  const Rows scan = AppFixture::Rows(f.app.lists.scan);
  ASSERT_EQ(scan.size(), 6u);

  // Rows follow the scan list; the two videos of one post stand together.
  Rows videos = AppFixture::Rows(f.app.lists.videos);
  ASSERT_EQ(videos.size(), 3u);
  for (size_t i = 0; i < videos.size(); ++i) EXPECT_EQ(videos[i][0], std::to_string(i + 1));
  const auto players = DemoPlayers(sim);
  Rows expected;
  for (const auto& post : scan) {
    const auto found = players.find(post[1]);
    if (found == players.end()) continue;
    for (const auto& address : found->second) expected.push_back({"", post[1], address});
  }
  EXPECT_EQ(WithoutNumbers(videos), expected);

  // One title request (six posts), then one article request per listed post,
  // with or without videos. The articles are in flight together, so they may
  // arrive in any order.
  EXPECT_EQ(Requests(sim, "blog_output_titlelist").size(), 1u);
  auto articles = Requests(sim, "/cgi-bin/blognew/blog_output_data?");
  std::vector<std::string> expectedArticles;
  for (const auto& post : scan)
    expectedArticles.push_back("/cgi-bin/blognew/blog_output_data?uin=10001&blogid=" + post[3]);
  std::sort(articles.begin(), articles.end());
  std::sort(expectedArticles.begin(), expectedArticles.end());
  EXPECT_EQ(articles, expectedArticles);
}

TEST_F(ScanVideosTest, LaterScansAppendAndNumberFromOne) {
  f.view.SetQQ("10001");
  video::ScanVideos(f.app);
  video::ScanVideos(f.app);
  f.view.SetQQ("20016");  // sixteen posts without a video
  sim.ResetLog();
  video::ScanVideos(f.app);

  EXPECT_EQ(f.view.notices,
            (std::vector<std::string>{"该空间共有 3 个视频", "该空间共有 3 个视频", "该空间共有 0 个视频"}));
  const Rows videos = AppFixture::Rows(f.app.lists.videos);
  ASSERT_EQ(videos.size(), 6u);
  for (size_t i = 0; i < videos.size(); ++i) EXPECT_EQ(videos[i][0], std::to_string(i % 3 + 1));
  EXPECT_EQ(WithoutNumbers({videos.begin(), videos.begin() + 3}), WithoutNumbers({videos.begin() + 3, videos.end()}));
  // The scan list is rebuilt: only the last account's posts.
  EXPECT_EQ(f.app.lists.scan.RowCount(), 16);
  EXPECT_EQ(Requests(sim, "blog_output_titlelist").size(), 2u);
  EXPECT_EQ(Requests(sim, "blog_output_data").size(), 16u);
}

TEST_F(ScanVideosTest, BlankQqEmptiesTheScanListOnly) {
  f.view.SetQQ("10001");
  video::ScanVideos(f.app);
  f.view.notices.clear();
  f.view.SetQQ(" 　");
  sim.ResetLog();
  video::ScanVideos(f.app);
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"请输入QQ号码！"});
  EXPECT_EQ(f.app.lists.scan.RowCount(), 0);
  EXPECT_EQ(f.app.lists.videos.RowCount(), 3);
  EXPECT_TRUE(sim.RequestLog().empty());
}

TEST(ScanVideosFailures, FailedRequestsCostOnlyTheirVideos) {
  struct Case {
    std::string fault;
    int videos;
    std::string lost;  // what the notice adds
  } cases[] = {
      {"blogid.1004=reset-mid", 1, ""},  // that post's article breaks off
      {"blogid.1003=status:500", 2, ""},
      // A title list answered with nothing is no blog without posts.
      {"blog_output_titlelist=empty", 0, "\r\n其中 1 页日志列表没有读到"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SimServer sim({"--fault", c.fault});
    AppFixture f(sim);
    f.view.SetQQ("10001");
    video::ScanVideos(f.app);
    EXPECT_EQ(f.app.lists.videos.RowCount(), c.videos);
    EXPECT_EQ(f.view.notices, std::vector<std::string>{"该空间共有 " + std::to_string(c.videos) + " 个视频" + c.lost});
  }
}

TEST(QzdlCli, ScanVideosPrintsTheVideoList) {
  SimServer sim;
  int status = -1;
  const std::string out = RunProgram(
      {QZDL_CLI_BINARY, "--service", sim.url(), "--qq", "10001", "scan-videos", "print-list", "videos"}, status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> lines = OutputLines(out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "提示: 该空间共有 3 个视频");
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, 2), std::to_string(i) + "\t");
    EXPECT_NE(lines[i].find("\t" + sim.url() + "/player/10001/"), std::string::npos) << lines[i];
  }
}

}  // namespace
}  // namespace qz::test
