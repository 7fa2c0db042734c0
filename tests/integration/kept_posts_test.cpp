// A post deleted online stays in the backup: its page is kept, the list page
// shows the current list, and 以前备份的日志.html links the kept page. A post
// listed again leaves that page without a row.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "album_test_support.h"
#include "blog/download_blog_posts.h"
#include "blog/list_blog_titles.h"
#include "blog/post_paths.h"
#include "blog_download_fixture.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "support/app_fixture.h"

namespace qz::test {
namespace {

const std::string kOld = R"({"id": "7001", "title": "旧文", "category": "杂", "date": "2010-01-01 10:00",
                              "body": "<p>旧的一篇。</p>"})";
const std::string kNew = R"({"id": "7002", "title": "新文", "category": "杂", "date": "2011-01-01 10:00",
                              "body": "<p>新的一篇。</p>"})";

// Lists and downloads the posts of 50010 as `posts` (a JSON array's items)
// serves them, into the save location `save`.
void Download(const std::string& posts, const std::string& save) {
  TempDir accounts;
  SimServer sim(ExtraAccount(accounts, R"({"qq": "50010", "nickname": "n", "posts": [)" + posts + "]}"));
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  f.view.SetQQ("50010");
  f.view.SetSaveLocation(save);
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  blog::DownloadBlogPosts(f.app);
  EXPECT_EQ(f.view.LastNotice(), "日志下载完成！");
}

TEST(KeptPostsTest, APostGoneOnlineIsLinkedFromTheKeptPostsPage) {
  TempDir dir;
  const std::string save = dir.path() + "/";
  const std::string root = gbk::fromUtf8(save + "50010");
  const std::string keptPage = blog::KeptPostsPagePath(root), listPage = blog::ListPagePath(root);
  Download(kNew + "," + kOld, save);
  EXPECT_FALSE(files::Exists(keptPage)) << "nothing is gone yet";
  // Listed newest first: 新文 is post 1, 旧文 post 2.
  const std::string oldPage = blog::PostPagePath(root, G("杂"), G("旧文"), "2");
  const std::string oldBytes = files::ReadFile(oldPage);
  ASSERT_FALSE(oldBytes.empty());
  const std::string oldLink = "href=" + blog::PageHref(blog::PostPageLink(G("杂"), G("旧文"), "2")) + ">";

  Download(kNew, save);
  EXPECT_EQ(files::ReadFile(listPage).find(G("旧文")), std::string::npos) << "the list page shows the current list";
  EXPECT_NE(files::ReadFile(listPage).find(G("新文")), std::string::npos);
  EXPECT_EQ(files::ReadFile(oldPage), oldBytes) << "the page of the deleted post stays";
  const std::string kept = files::ReadFile(keptPage);
  EXPECT_NE(kept.find(oldLink), std::string::npos) << gbk::toUtf8(kept);
  EXPECT_EQ(kept.find(G("新文")), std::string::npos);
  EXPECT_NE(kept.find(G("以前备份的日志")), std::string::npos);
  EXPECT_EQ(kept.find(G("日志列表")), std::string::npos) << "titled as the page of kept posts throughout";

  // Back online: the kept page lists nothing any more.
  Download(kNew + "," + kOld, save);
  EXPECT_EQ(files::ReadFile(keptPage).find(G("旧文")), std::string::npos);
  EXPECT_NE(files::ReadFile(listPage).find(G("旧文")), std::string::npos);
}

}  // namespace
}  // namespace qz::test
