// The short-post and board downloads against the simulated service, signed in
// as a visitor of the demo space: every post once and whole with every
// picture, a re-run that asks only for the list, a run the service stops
// part way that the next run completes, and the spaces that give nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "mood/download_board.h"
#include "mood/download_moods.h"
#include "platform/host_path.h"
#include "support/app_fixture.h"
#include "support/make_cookie.h"
#include "support/read_file_bytes.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

class MoodDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.running());
    sim.ClearFaults();
  }

  // One action run in a fresh context over `folder`, signed in as 20001
  // unless `signedIn` is false; the context's view is left in `view`.
  void Run(void (*action)(AppContext&), const TempDir& folder, const std::string& qq = "10001", bool signedIn = true) {
    sim.ResetLog();
    HttpOptions options;
    options.pace = 100;
    f = std::make_unique<AppFixture>(sim, options);
    if (signedIn) {
      f->app.session.Set(MakeCookie(".qq.com", "uin", "o0020001"));
      f->app.session.Set(MakeCookie(".qq.com", "p_skey", "simPkey-0123456789"));
    }
    f->view.SetQQ(qq);
    f->view.SetSaveLocation(folder.path() + "/");
    action(f->app);
  }

  static fs::path Below(const TempDir& folder, const std::string& utf8) {
    return host::PathFromUtf8(folder.path() + "/" + utf8);
  }

  static nlohmann::json Json(const fs::path& path) { return nlohmann::json::parse(ReadFileBytes(path)); }

  // Every file below the space's folder (the record's own left out) with
  // its bytes.
  static std::map<std::string, std::string> Tree(const TempDir& folder) {
    std::map<std::string, std::string> tree;
    const fs::path root = Below(folder, "10001");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = host::Utf8FromPath(entry.path().lexically_relative(root));
      if (entry.is_regular_file() && name.rfind(".qzdl", 0) != 0) tree[name] = ReadFileBytes(entry.path());
    }
    return tree;
  }

  // The requests of the last run that asked for `what`.
  std::vector<std::string> Requests(const std::string& what) const {
    std::vector<std::string> found;
    for (const std::string& line : sim.RequestLog())
      if (line.find(what) != std::string::npos) found.push_back(line);
    return found;
  }

  SimServer sim;
  std::unique_ptr<AppFixture> f;
};

TEST_F(MoodDownloadTest, EveryPostOnceWholeWithEveryPictureAndARerunAsksOnlyTheList) {
  TempDir folder;
  Run(mood::DownloadMoods, folder);
  ASSERT_TRUE(f->view.errors.empty()) << f->view.errors[0];
  EXPECT_NE(f->view.LastNotice().find("说说下载完成"), std::string::npos) << f->view.LastNotice();

  const nlohmann::json saved = Json(Below(folder, "10001/说说/说说.json"));
  EXPECT_EQ(saved["schema"], "qzdl-moods");
  EXPECT_EQ(saved["version"], 1);
  std::vector<std::string> tids;
  for (const auto& post : saved["posts"]) {
    tids.push_back(post["tid"]);
    EXPECT_TRUE(post["whole"].get<bool>()) << post["tid"];
    EXPECT_EQ(post["pictures"].size(), post["pictureTotal"].get<size_t>()) << post["tid"];
    EXPECT_EQ(post["comments"].size(), post["commentTotal"].get<size_t>()) << post["tid"];
    for (const auto& picture : post["pictures"]) {
      const std::string file = picture["file"];
      ASSERT_FALSE(file.empty()) << post["tid"];
      EXPECT_FALSE(ReadFileBytes(Below(folder, "10001/说说/" + file)).empty()) << file;
    }
  }
  EXPECT_EQ(tids, (std::vector<std::string>{"m5", "m4", "m2", "m1"}));
  // The text the list cut, whole; the twelve pictures of a post the list shows nine of.
  const std::string hike = saved["posts"][0]["text"];
  EXPECT_NE(hike.find("最后到了山顶。"), std::string::npos);
  EXPECT_EQ(saved["posts"][1]["pictures"].size(), 12u);
  EXPECT_EQ(saved["posts"][0]["comments"][0]["replies"].size(), 2u);
  EXPECT_EQ(saved["posts"][2]["forward"]["tid"], "r77");
  // The first post's own video is saved beside the pictures; the player of
  // another site it also shows has no file and is not listed.
  const auto& videos = saved["posts"][3]["videos"];
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0]["file"], "视频/m1_1.mp4");
  EXPECT_EQ(ReadFileBytes(Below(folder, "10001/说说/视频/m1_1.mp4")).size(), 4000u);
  const std::string january = ReadFileBytes(Below(folder, "10001/说说/2012-01.html"));
  EXPECT_NE(january.find("<video controls preload=\"metadata\" src=\"%E8%A7%86%E9%A2%91/m1_1.mp4\">"),
            std::string::npos);

  // The pages: an index by year and month, one page per month with the post's text and pictures.
  const std::string index = ReadFileBytes(Below(folder, "10001/说说/index.html"));
  for (const char* month : {"2012-05.html", "2012-04.html", "2012-02.html", "2012-01.html"})
    EXPECT_NE(index.find(month), std::string::npos) << month;
  const std::string april = ReadFileBytes(Below(folder, "10001/说说/2012-04.html"));
  EXPECT_NE(april.find("十二张照片"), std::string::npos);
  EXPECT_NE(april.find("src=\"%E5%9B%BE%E7%89%87/m4_12.jpg\""), std::string::npos);

  // A re-run over the whole backup asks for the list only and leaves every file as it was.
  const auto before = Tree(folder);
  Run(mood::DownloadMoods, folder);
  EXPECT_NE(f->view.LastNotice().find("说说下载完成"), std::string::npos) << f->view.LastNotice();
  EXPECT_FALSE(Requests("msglist_v6").empty());
  EXPECT_EQ(Requests("msgdetail_v6"), std::vector<std::string>{});
  EXPECT_EQ(Requests("get_pics_v6"), std::vector<std::string>{});
  EXPECT_EQ(Requests("/media/"), std::vector<std::string>{});
  EXPECT_EQ(Tree(folder), before);
}

TEST_F(MoodDownloadTest, ARunTheServiceStopsIsCompletedByTheNextRun) {
  TempDir whole, stopped;
  Run(mood::DownloadMoods, whole);

  // The long post's detail stays crowded through every retry: the run saves
  // what it got and says how far it came.
  sim.AddFault("msgdetail_v6.uin.10001.tid.m5=crowded*4");
  Run(mood::DownloadMoods, stopped);
  ASSERT_EQ(f->view.errors.size(), 1u);
  EXPECT_NE(f->view.errors[0].find("服务器繁忙"), std::string::npos) << f->view.errors[0];
  EXPECT_NE(f->view.LastNotice().find("没有下载完"), std::string::npos) << f->view.LastNotice();
  EXPECT_NE(f->view.LastNotice().find("会从这里继续"), std::string::npos) << f->view.LastNotice();
  const nlohmann::json part = Json(Below(stopped, "10001/说说/说说.json"));
  ASSERT_EQ(part["posts"].size(), 4u);
  EXPECT_FALSE(part["posts"][0]["whole"].get<bool>());

  // The next run asks again for what the first did not get, and ends with
  // the tree of a run nothing stopped.
  Run(mood::DownloadMoods, stopped);
  EXPECT_NE(f->view.LastNotice().find("说说下载完成"), std::string::npos) << f->view.LastNotice();
  EXPECT_EQ(Requests("tid=m1&"), std::vector<std::string>{});
  EXPECT_EQ(Tree(stopped), Tree(whole));
}

TEST_F(MoodDownloadTest, ASpaceThatGivesNothingSaysWhyAndSavesNothing) {
  struct Case {
    const char* name;
    const char* qq;
    bool signedIn;
    const char* notice;
  };
  for (const Case& c : {Case{"nobody signed in", "10001", false, "只有登录后才能读取"},
                        Case{"closed space", "99999", true, "没有权限查看该空间的说说"}}) {
    TempDir folder;
    Run(mood::DownloadMoods, folder, c.qq, c.signedIn);
    EXPECT_NE(f->view.LastNotice().find(c.notice), std::string::npos) << c.name << ": " << f->view.LastNotice();
    EXPECT_EQ(f->view.LastNotice().find("0 条"), std::string::npos) << c.name;
    EXPECT_FALSE(fs::exists(Below(folder, std::string(c.qq) + "/说说/说说.json"))) << c.name;
  }
}

TEST_F(MoodDownloadTest, AListThatBreaksOffSavesWhatCameAndSaysSo) {
  // The second page of five fails: the first twenty posts are saved, the
  // notice names the break and the run counts as one that lost something.
  sim.AddFault("msglist_v6.*pos.20.num=status:500");
  TempDir folder;
  Run(mood::DownloadMoods, folder, "70001");
  EXPECT_NE(f->view.LastNotice().find("说说没有读完"), std::string::npos) << f->view.LastNotice();
  EXPECT_TRUE(f->app.report.AnyLoss());
  EXPECT_EQ(Json(Below(folder, "70001/说说/说说.json"))["posts"].size(), 20u);

  // The next run, the service whole again, saves every post and loses nothing.
  sim.ClearFaults();
  Run(mood::DownloadMoods, folder, "70001");
  EXPECT_FALSE(f->app.report.AnyLoss()) << f->view.LastNotice();
  EXPECT_EQ(Json(Below(folder, "70001/说说/说说.json"))["posts"].size(), 120u);
}

TEST_F(MoodDownloadTest, TheBoardKeepsMessagesItNoLongerShows) {
  TempDir folder;
  Run(mood::DownloadBoard, folder);
  EXPECT_NE(f->view.LastNotice().find("留言板下载完成"), std::string::npos) << f->view.LastNotice();
  const fs::path json = Below(folder, "10001/留言板.json");
  nlohmann::json board = Json(json);
  ASSERT_EQ(board["messages"].size(), 3u);
  EXPECT_EQ(board["messages"][2]["replies"].size(), 2u);
  EXPECT_EQ(board["note"], "欢迎来到<b>小明</b>的空间<br>留言请文明");

  // A message deleted online since: the saved copy keeps it, on the page too.
  nlohmann::json gone = board["messages"][2];
  gone["id"] = "gone1";
  gone["html"] = "删掉的<script>alert(1)</script>留言";
  gone["time"] = 1000;
  board["messages"].push_back(gone);
  {
    std::ofstream out(json, std::ios::binary | std::ios::trunc);
    out << board.dump();
  }
  Run(mood::DownloadBoard, folder);
  board = Json(json);
  ASSERT_EQ(board["messages"].size(), 4u);
  EXPECT_EQ(board["messages"][3]["id"], "gone1");
  const std::string page = ReadFileBytes(Below(folder, "10001/留言板.html"));
  EXPECT_NE(page.find("删掉的"), std::string::npos);
  // The owner's words at the top, as text.
  EXPECT_LT(page.find("欢迎来到小明的空间<br>"), page.find("删掉的"));
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST_F(MoodDownloadTest, AManyPageSpaceEveryPostAndMessageOnceAndWhole) {
  TempDir folder;
  Run(mood::DownloadMoods, folder, "70001");
  ASSERT_TRUE(f->view.errors.empty()) << f->view.errors[0];
  const nlohmann::json saved = Json(Below(folder, "70001/说说/说说.json"));
  ASSERT_EQ(saved["posts"].size(), 120u);
  std::set<std::string> tids;
  for (const auto& post : saved["posts"]) {
    EXPECT_TRUE(tids.insert(post["tid"].get<std::string>()).second) << post["tid"];
    EXPECT_TRUE(post["whole"].get<bool>()) << post["tid"];
    EXPECT_EQ(post["pictures"].size(), post["pictureTotal"].get<size_t>()) << post["tid"];
    EXPECT_EQ(post["comments"].size(), post["commentTotal"].get<size_t>()) << post["tid"];
  }
  // Post 100 (the 21st, newest first): 120 comments, more than one answer carries.
  const auto& hundred = saved["posts"][20];
  ASSERT_EQ(hundred["tid"], "genmood100");
  ASSERT_EQ(hundred["comments"].size(), 120u);
  EXPECT_EQ(hundred["comments"][119]["content"], "第120条评论");
  EXPECT_EQ(hundred["comments"][119]["replies"][0]["content"], "回复120");
  EXPECT_EQ(saved["posts"][120 - 91]["pictures"].size(), 12u);  // genmood91
  const std::string long70 = saved["posts"][120 - 70]["text"];
  EXPECT_NE(long70.rfind("这是一条很长的说说"), std::string::npos);

  Run(mood::DownloadBoard, folder, "70001");
  const nlohmann::json board = Json(Below(folder, "70001/留言板.json"));
  ASSERT_EQ(board["messages"].size(), 25u);
  std::set<std::string> ids;
  for (const auto& message : board["messages"]) ids.insert(message["id"].get<std::string>());
  EXPECT_EQ(ids.size(), 25u);
}

#ifndef _WIN32
// Links planted in the download root lead nowhere: the posts' folder or its
// pictures' folder as a link is refused (nothing is written through it), and
// a 说说.json that is a link is neither read nor written through.
TEST_F(MoodDownloadTest, PlantedLinksAreNeitherFollowedNorRead) {
  TempDir outside;
  const fs::path secret = Below(outside, "secret.json");
  {
    std::ofstream out(secret, std::ios::binary);
    out << R"({"schema":"qzdl-moods","version":1,"qq":"10001","posts":[{"tid":"planted","whole":true}]})";
  }
  const std::string secretBytes = ReadFileBytes(secret);

  {
    // The posts' folder is a link to a folder outside.
    TempDir folder;
    fs::create_directories(Below(folder, "10001"));
    fs::create_directory_symlink(host::PathFromUtf8(outside.path()), Below(folder, "10001/说说"));
    Run(mood::DownloadMoods, folder);
    EXPECT_EQ(f->view.LastNotice().find("说说下载完成"), std::string::npos) << f->view.LastNotice();
    EXPECT_EQ(std::distance(fs::directory_iterator(host::PathFromUtf8(outside.path())), fs::directory_iterator()), 1);
  }
  {
    // The pictures' folder is a link: no picture lands outside, the pages
    // link none, and the closing notice counts every picture as lost.
    TempDir folder;
    fs::create_directories(Below(folder, "10001/说说"));
    fs::create_directory_symlink(host::PathFromUtf8(outside.path()), Below(folder, "10001/说说/图片"));
    Run(mood::DownloadMoods, folder);
    EXPECT_NE(f->view.LastNotice().find("其中 13 张图片下载失败"), std::string::npos) << f->view.LastNotice();
    EXPECT_TRUE(f->app.report.AnyLoss());
    EXPECT_EQ(std::distance(fs::directory_iterator(host::PathFromUtf8(outside.path())), fs::directory_iterator()), 1);
    const nlohmann::json saved = Json(Below(folder, "10001/说说/说说.json"));
    for (const auto& post : saved["posts"])
      for (const auto& picture : post["pictures"]) EXPECT_EQ(picture["file"], "") << post["tid"];
  }
  {
    // 说说.json is a link to a file outside that looks like an archive.
    TempDir folder;
    fs::create_directories(Below(folder, "10001/说说"));
    fs::create_symlink(secret, Below(folder, "10001/说说/说说.json"));
    Run(mood::DownloadMoods, folder);
    EXPECT_NE(f->view.LastNotice().find("说说下载完成"), std::string::npos) << f->view.LastNotice();
    EXPECT_EQ(ReadFileBytes(secret), secretBytes);
    EXPECT_FALSE(fs::is_symlink(Below(folder, "10001/说说/说说.json")));
    const nlohmann::json saved = Json(Below(folder, "10001/说说/说说.json"));
    for (const auto& post : saved["posts"]) EXPECT_NE(post["tid"], "planted");
    EXPECT_EQ(saved["posts"].size(), 4u);
  }
}
#endif

}  // namespace
}  // namespace qz::test
