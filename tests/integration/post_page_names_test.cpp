// Every listed post has a page of its own, and every link finds it. Names
// made from title and number can meet inside one run (旅行1 as post 1 and
// 旅行 as post 11 are both 旅行11.html), and across runs (a post deleted
// online keeps its page, whose name the post now at its number would take):
// the later post gets " (2)" after its number, and the list page, the kept
// posts page, the pictures and the e-book all link that name. An account
// whose names do not meet keeps every name it had.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "album_test_support.h"
#include "blog/chm_compiler.h"
#include "blog/chm_ebook.h"
#include "blog/chm_project_files.h"
#include "blog/download_blog_posts.h"
#include "blog/list_blog_titles.h"
#include "blog/post_paths.h"
#include "blog/save_posts_as_text.h"
#include "blog/sort_list_view.h"
#include "blog_download_fixture.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "shell/main_lists.h"
#include "support/app_fixture.h"

namespace qz::test {
namespace {

constexpr const char* kQq = "50020";

struct Post {
  const char* id;
  const char* title;
  const char* body;  // a text only this post's page holds
  int pictures = 1;
};

// The posts of the account, newest first (so listed in this order), each in
// category 杂 with its pictures (one unless the post says otherwise).
std::string AccountJson(const std::vector<Post>& posts) {
  std::string json = std::string(R"({"qq": ")") + kQq + R"(", "nickname": "n", "posts": [)";
  for (size_t i = 0; i < posts.size(); ++i) {
    if (i > 0) json += ",";
    const std::string day = std::to_string(28 - i);
    json += std::string(R"({"id": ")") + posts[i].id + R"(", "title": ")" + posts[i].title +
            R"(", "category": "杂", "date": "2012-01-)" + day + R"( 10:00", "body": "<p>)" + posts[i].body +
            R"(</p>", "pictures": [)";
    for (int k = 0; k < posts[i].pictures; ++k) json += k > 0 ? R"(, {"bytes": 300})" : R"({"bytes": 300})";
    json += "]}";
  }
  return json + "]}";
}

// One program run against the account as `posts` serve it: lists the
// posts, optionally shows them in another order than their numbers (the
// header click on 编号 sorts them as texts, descending: 9, 8, …, 2, 11, 10,
// 1), then runs `action`.
template <typename Action>
void RunOver(const std::vector<Post>& posts, const std::string& save, bool reordered, Action action) {
  TempDir accounts;
  SimServer sim(ExtraAccount(accounts, AccountJson(posts)));
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  f.view.SetQQ(kQq);
  f.view.SetSaveLocation(save);
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  ASSERT_EQ(f.app.lists.blog.RowCount(), static_cast<int>(posts.size()));
  if (reordered) blog::OnBlogListHeaderClicked(f.app, blog_column::kNumber);
  action(f);
}

void Download(const std::vector<Post>& posts, const std::string& save, bool reordered = false) {
  RunOver(posts, save, reordered, [](AppFixture& f) {
    blog::DownloadBlogPosts(f.app);
    EXPECT_EQ(f.view.LastNotice(), "日志下载完成！");
  });
}

// The names (UTF-8) of the files in `folder` that end with `extension`.
std::set<std::string> FilesEndingWith(const std::string& folder, const std::string& extension) {
  std::set<std::string> names;
  for (const auto& entry : files::Enumerate(folder, "*" + extension))
    if (!entry.folder) names.insert(gbk::toUtf8(entry.name));
  return names;
}

// `href=` + the link of page `name` (UTF-8) in category 杂, as the list pages write it.
std::string ListLink(const std::string& name) { return "href=" + blog::PageHref(G("杂\\") + G(name)) + ">"; }

// Ten posts of their own between post 1 and post 11.
std::vector<Post> WithTenBetween(Post first, Post eleventh) {
  static const char* const kIds[] = {"8102", "8103", "8104", "8105", "8106", "8107", "8108", "8109", "8110"};
  static const char* const kTitles[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
  std::vector<Post> posts = {first};
  for (int i = 0; i < 9; ++i) posts.push_back({kIds[i], kTitles[i], kTitles[i]});
  posts.push_back(eleventh);
  return posts;
}

using Page = std::pair<const char*, const char*>;  // the body a page holds, its name

// The pages of a WithTenBetween account: post 1's, post 11's, and those of
// the nine posts between, which keep their names.
std::vector<Page> PagesWithNineBetween(Page first, Page eleventh) {
  return {first,
          eleventh,
          {"甲", "甲2.html"},
          {"乙", "乙3.html"},
          {"丙", "丙4.html"},
          {"丁", "丁5.html"},
          {"戊", "戊6.html"},
          {"己", "己7.html"},
          {"庚", "庚8.html"},
          {"辛", "辛9.html"},
          {"壬", "壬10.html"}};
}

const std::vector<Post> kThreeUntitled = {
    {"8201", "无题", "第一篇"}, {"8202", "无题", "第二篇"}, {"8203", "无题", "第三篇"}};
const std::vector<Post> kFirstDeleted = {{"8202", "无题", "第二篇"}, {"8203", "无题", "第三篇"}};

struct NamesCase {
  const char* name;
  std::vector<Post> before;  // the posts an earlier run saved (none: one run only)
  std::vector<Post> now;     // the posts of the run checked
  bool reordered;            // the list shown in another order than its numbers when downloaded
  // Each post page of category 杂 after the run: the body it holds, its
  // name; and which of them only 以前备份的日志.html links.
  std::vector<std::pair<const char*, const char*>> pages;
  std::set<std::string> kept;
  // Pages (and their pictures) of listed posts that an earlier run saved
  // under the numbers the posts had then, left where they are.
  std::set<std::string> leftOver;
  // Pictures saved a second time under a name of their own: the earlier
  // run's file of that name holds another picture.
  size_t secondFiles;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class PostPageNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(PostPageNamesTest, EveryPostHasItsOwnPageAndEveryLinkFindsIt) {
  const NamesCase& c = GetParam();
  TempDir dir;
  const std::string save = dir.path() + "/";
  const std::string root = gbk::fromUtf8(save + kQq);
  const std::string folder = blog::CategoryFolderPath(root, G("杂"));
  std::map<std::string, std::string> before;  // page name -> its bytes after the earlier run
  if (!c.before.empty()) {
    Download(c.before, save);
    for (const std::string& name : FilesEndingWith(folder, ".html"))
      before[name] = files::ReadFile(folder + "\\" + G(name));
  }
  Download(c.now, save, c.reordered);

  std::set<std::string> expected = c.leftOver;
  for (const auto& [body, name] : c.pages) expected.insert(name);
  EXPECT_EQ(FilesEndingWith(folder, ".html"), expected) << "one page per post, none written over";
  EXPECT_EQ(FilesEndingWith(folder, ".jpg").size(), expected.size() + c.secondFiles)
      << "one picture per page, none written over";
  const std::string listPage = files::ReadFile(blog::ListPagePath(root));
  const std::string keptPage = files::ReadFile(blog::KeptPostsPagePath(root));
  for (const auto& [body, name] : c.pages) {
    const std::string page = files::ReadFile(folder + "\\" + G(name));
    EXPECT_NE(page.find(G(body)), std::string::npos) << name << " holds " << body;
    // The page's picture is the file it links, beside it.
    const size_t src = page.find("src=\"");
    ASSERT_NE(src, std::string::npos) << name;
    const std::string picture = page.substr(src + 5, page.find('"', src + 5) - src - 5);
    EXPECT_NE(picture.find(".jpg"), std::string::npos) << name << " links " << gbk::toUtf8(picture);
    std::string pictureName = picture;  // the link escapes the blank of a suffix
    for (size_t at; (at = pictureName.find("%20")) != std::string::npos;) pictureName.replace(at, 3, " ");
    EXPECT_TRUE(files::IsPlainFile(folder + "\\" + pictureName)) << name << " links " << gbk::toUtf8(picture);
    const bool kept = c.kept.count(name) > 0;
    EXPECT_EQ(listPage.find(ListLink(name)) != std::string::npos, !kept) << name << " on the list page";
    EXPECT_EQ(keptPage.find(ListLink(name)) != std::string::npos, kept) << name << " on the kept posts page";
    if (kept) {
      EXPECT_EQ(page, before[name]) << name << " stays as the earlier run saved it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostPageNamesTest,
    ::testing::Values(NamesCase{"NumberMeetsDigitsOfATitle",
                                {},
                                WithTenBetween({"8101", "旅行1", "一号旅行"}, {"8111", "旅行", "十一号旅行"}),
                                true,
                                PagesWithNineBetween({"一号旅行", "旅行11.html"}, {"十一号旅行", "旅行11 (2).html"}),
                                {},
                                {},
                                0},
                      NamesCase{"TitlesThatBecomeOneFileName",
                                {},
                                WithTenBetween({"8101", "游记:1", "一号游记"}, {"8111", "游记?", "十一号游记"}),
                                false,
                                PagesWithNineBetween({"一号游记", "游记_11.html"}, {"十一号游记", "游记_11 (2).html"}),
                                {},
                                {},
                                0},
                      NamesCase{"ADeletedPostKeepsItsPage",
                                kThreeUntitled,
                                kFirstDeleted,
                                false,
                                {{"第一篇", "无题1.html"}, {"第二篇", "无题1 (2).html"}, {"第三篇", "无题2.html"}},
                                {"无题1.html"},
                                {"无题3.html"},
                                // 第三篇's picture is picture 2 of the run now: 无题2.jpg
                                // holds 第二篇's, recorded by the earlier run.
                                1},
                      NamesCase{"AStableAccountKeepsItsNames",
                                kThreeUntitled,
                                kThreeUntitled,
                                false,
                                {{"第一篇", "无题1.html"}, {"第二篇", "无题2.html"}, {"第三篇", "无题3.html"}},
                                {},
                                {},
                                0}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

// A browser box that loads nothing: the text export then only shows which
// pages it looks for.
class NoPageBrowser : public BrowserControl {
 public:
  WindowHandle Window() override { return 0; }
  void Navigate(const std::string& path) override { navigated.push_back(path); }
  bool WaitUntilLoaded(int) override { return false; }
  std::vector<std::string> navigated;
};

// A compiler that keeps the working files it was given.
class KeepingCompiler : public blog::ChmCompiler {
 public:
  blog::ChmOutcome Compile(const blog::ChmJob& job, View&) override {
    startPage = files::ReadFile(job.root + "\\" + blog::ChmStartPageName());
    contents = files::ReadFile(job.root + "\\" + blog::ChmContentsName());
    return blog::ChmOutcome::Built;
  }
  std::string startPage, contents;
};

// A later run of the program over the same root (listing again, the list
// shown in another order) finds the pages where the download put them.
TEST(PostPageNamesLaterRunTest, TheTextExportAndTheEbookFindThePagesTheDownloadNamed) {
  TempDir dir;
  const std::string save = dir.path() + "/";
  const std::string root = gbk::fromUtf8(save + kQq);
  Download(kThreeUntitled, save);
  Download(kFirstDeleted, save);

  NoPageBrowser browser;
  KeepingCompiler compiler;
  RunOver(kFirstDeleted, save, true, [&](AppFixture& f) {
    blog::SavePostsAsText(f.app, browser);
    blog::BuildChmEbook(f.app, compiler);
  });
  const std::string second = blog::PostPagePath(root, G("杂"), G("无题"), G("1 (2)"));
  const std::string third = blog::PostPagePath(root, G("杂"), G("无题"), "2");
  EXPECT_EQ(std::set<std::string>(browser.navigated.begin(), browser.navigated.end()),
            (std::set<std::string>{second, third}));
  // The start page links as the list page does; the contents name the
  // pages in quotes.
  const auto inStartPage = [](const std::string& link) { return "href=" + blog::PageHref(link) + ">"; };
  const auto inContents = [](const std::string& link) { return "value=\"" + link + "\""; };
  for (const auto& [book, linked] : {std::pair{&compiler.startPage, +inStartPage}, {&compiler.contents, +inContents}}) {
    EXPECT_NE(book->find(linked(blog::PostPageLink(G("杂"), G("无题"), G("1 (2)")))), std::string::npos)
        << gbk::toUtf8(*book);
    EXPECT_NE(book->find(linked(blog::PostPageLink(G("杂"), G("无题"), "2"))), std::string::npos) << gbk::toUtf8(*book);
    EXPECT_EQ(book->find(linked(blog::PostPageLink(G("杂"), G("无题"), "1"))), std::string::npos)
        << "the deleted post's page is not in the book's list";
  }
}

// Picture names meet inside one run even where page names do not: 旅行1's
// picture 1 and 旅行's picture 11 are both 旅行11.jpg. The later one gets
// " (2)", and each page links its own picture.
TEST(PictureNamesTest, TwoPicturesOfOneNameInARunEachKeepTheirFile) {
  TempDir dir;
  const std::string save = dir.path() + "/";
  const std::string folder = blog::CategoryFolderPath(gbk::fromUtf8(save + kQq), G("杂"));
  // Pictures 1 (旅行1), 2 to 10 (丙) and 11 (旅行); pages 甲1, 乙2, 旅行13, 丙4, 旅行5.
  Download({{"8301", "甲", "甲", 0},
            {"8302", "乙", "乙", 0},
            {"8303", "旅行1", "第一篇", 1},
            {"8304", "丙", "丙", 9},
            {"8305", "旅行", "第二篇", 1}},
           save);
  const auto linkedPicture = [&](const char* page) {
    const std::string text = files::ReadFile(folder + "\\" + G(page));
    const size_t src = text.find("src=\"");
    return src == std::string::npos ? std::string() : text.substr(src + 5, text.find('"', src + 5) - src - 5);
  };
  EXPECT_EQ(linkedPicture("旅行13.html"), G("旅行11.jpg"));
  EXPECT_EQ(linkedPicture("旅行5.html"), blog::PageHref(G("旅行11 (2).jpg")));
  const std::string first = files::ReadFile(folder + "\\" + G("旅行11.jpg"));
  const std::string second = files::ReadFile(folder + "\\" + G("旅行11 (2).jpg"));
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(second.empty());
  EXPECT_NE(first, second) << "each picture has a file of its own";
  EXPECT_EQ(FilesEndingWith(folder, ".jpg").size(), 11u);
}

// Across runs the pictures' numbers shift with the posts: with 甲篇 (旅行)
// deleted online, 丁篇 (also 旅行, a post of its own number) has the run's
// first picture, 旅行1.jpg by its name: the file of 甲篇's picture, which
// 甲篇's kept page links. The new picture gets a name of its own.
TEST(PictureNamesTest, ADeletedPostsPictureIsNotWrittenOverWhenTheNumbersShift) {
  TempDir dir;
  const std::string save = dir.path() + "/";
  const std::string folder = blog::CategoryFolderPath(gbk::fromUtf8(save + kQq), G("杂"));
  Download({{"8401", "旅行", "甲篇"}, {"8402", "乙", "乙篇", 0}}, save);
  const std::string deletedPostsPicture = files::ReadFile(folder + "\\" + G("旅行1.jpg"));
  ASSERT_FALSE(deletedPostsPicture.empty());

  Download({{"8402", "乙", "乙篇", 0}, {"8403", "旅行", "丁篇"}}, save);
  EXPECT_EQ(files::ReadFile(folder + "\\" + G("旅行1.jpg")), deletedPostsPicture) << "written over";
  const auto linkedPicture = [&](const char* page) {
    const std::string text = files::ReadFile(folder + "\\" + G(page));
    const size_t src = text.find("src=\"");
    return src == std::string::npos ? std::string() : text.substr(src + 5, text.find('"', src + 5) - src - 5);
  };
  EXPECT_EQ(linkedPicture("旅行1.html"), G("旅行1.jpg")) << "the kept page";
  EXPECT_EQ(linkedPicture("旅行2.html"), blog::PageHref(G("旅行1 (2).jpg")));
  const std::string newPicture = files::ReadFile(folder + "\\" + G("旅行1 (2).jpg"));
  EXPECT_FALSE(newPicture.empty());
  EXPECT_NE(newPicture, deletedPostsPicture);
}

}  // namespace
}  // namespace qz::test
