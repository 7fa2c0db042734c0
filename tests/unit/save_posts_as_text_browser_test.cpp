/*
 * Runs SavePostsAsText against a fake browser and a temporary save folder, and checks that each
 * listed post's saved page is loaded and its text written to a .txt file under the txt folder. The
 * fixture installs a fake window tree for its lifetime and removes it again in its destructor.
 * FakeBrowser changes the page's text only inside WaitUntilLoaded, so code that read the text
 * before waiting would get the previous page. The tests cover refusals, an empty list, a rerun
 * that replaces the files, a missing page and a page that never loads.
 */
#include "blog/save_posts_as_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "support/fake_view.h"
#include "support/fake_window_tree.h"
#include "support/temp_dir.h"

namespace qz::blog {
namespace {

// A browser box whose page becomes the loaded file only when its load has
// ended, as a real browser's does: read too early, and the text is that of
// the page before.
class FakeBrowser : public BrowserControl {
 public:
  explicit FakeBrowser(test::FakeWindowTree& tree) : tree_(tree) {
    control_ = tree.Add(0, "Shell Embedding");
    // The control holds a view window, which holds the page window. Only the innermost window
    // carries a document, and it starts as a blank page.
    server_ =
        tree.Add(tree.Add(control_, "Shell DocObject View"), "Internet Explorer_Server", test::FakePage("about:blank"));
  }
  WindowHandle Window() override { return control_; }
  void Navigate(const std::string& path) override {
    navigated.push_back(gbk::toUtf8(path));
    // Navigate only records the path; the page's text changes later, when the wait for the load
    // ends.
    pending_ = path;
  }
  bool WaitUntilLoaded(int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    // A path in neverLoads reports a timeout and leaves the page window's document untouched, so
    // the previous page's text is what stays visible.
    if (neverLoads.count(gbk::toUtf8(pending_))) return false;  // the page before stays shown
    const std::string page = files::ReadFile(pending_);
    // A missing or empty file gives an empty page, which is how a missing post page still ends up
    // as an empty text file. Otherwise the text is "text of " followed by the file's UTF-8
    // content.
    tree_.At(server_).document = test::FakePage(page.empty() ? "" : "text of " + gbk::toUtf8(page));
    return true;
  }
  std::vector<std::string> navigated;
  std::vector<int> timeouts;
  std::set<std::string> neverLoads;  // UTF-8 paths whose load does not end in time

 private:
  test::FakeWindowTree& tree_;
  WindowHandle control_ = 0, server_ = 0;
  std::string pending_;
};

class SavePostsAsTextTest : public ::testing::Test {
 protected:
  SavePostsAsTextTest() {
    InstallSystemWindowTree(&tree);
    view.SetQQ("10001");
    // saveLocation is a GBK path ending in a backslash. root joins it to the number given to
    // SetQQ, which is the folder the conversion works in.
    view.saveLocation = gbk::fromUtf8(dir.path()) + "\\";
    root = view.saveLocation + "10001";
  }
  ~SavePostsAsTextTest() override { InstallSystemWindowTree(nullptr); }

  void AddPost(const std::string& number, const std::string& title, const std::string& category) {
    const int r = app.lists.blog.AppendRow();
    app.lists.blog.SetCell(r, 0, G(number));
    app.lists.blog.SetCell(r, 1, G(title));
    app.lists.blog.SetCell(r, 2, G(category));
  }
  void WritePage(const std::string& number, const std::string& title, const std::string& category,
                 const std::string& body) {
    // The page is written exactly where PostPagePath says the conversion will look, so the test
    // and the code agree on the paths.
    files::CreateFolder(root + "\\" + CategoryFolder(G(category)));
    files::WriteFile(PostPagePath(root, G(category), G(title), G(number)), G(body));
  }
  std::string TextFile(const std::string& number, const std::string& title, const std::string& category) {
    return gbk::toUtf8(files::ReadFile(TextFilePath(root, G(category), G(title), G(number))));
  }

  test::TempDir dir;
  test::FakeWindowTree tree;
  // Declared after tree, which its constructor fills in; members are constructed in the order they
  // are declared.
  FakeBrowser browser{tree};
  test::FakeView view;
  HttpClient http;
  AppContext app{view, http, ServiceHosts("http://127.0.0.1:1")};
  std::string root;
};

TEST_F(SavePostsAsTextTest, RefusesWithoutInputsOrDownload) {
  view.saveLocation.clear();
  SavePostsAsText(app, browser);
  view.SetSaveLocation(dir.path() + "/");
  SavePostsAsText(app, browser);  // nothing downloaded yet
  // The first run is refused for the missing save location. The second is refused because the
  // user's folder has not been created yet.
  EXPECT_EQ(view.notices, (std::vector<std::string>{"请先输入QQ号码并选择保存位置", "请先下载日志后再转换！"}));
  EXPECT_TRUE(browser.navigated.empty());
  // Neither refusal may navigate or leave anything in the save folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST_F(SavePostsAsTextTest, EmptyListMakesOnlyTheTextFolder) {
  files::CreateFolder(root);
  SavePostsAsText(app, browser);
  EXPECT_EQ(view.notices, std::vector<std::string>{"转换txt格式完成！"});
  // An empty list gives only the done notice and an empty txt folder.
  EXPECT_TRUE(files::IsFolder(root + "\\txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files::HostPath(root + "\\txt")), {}), 0);
}

TEST_F(SavePostsAsTextTest, EachPostGetsItsOwnPagesTextAndARunReplacesTheFiles) {
  files::CreateFolder(root);
  AddPost("1", "春天", "生活");
  AddPost("2", "夏天", "生活");
  AddPost("3", "a/b", "");  // names from the service go through the safe-name rule
  WritePage("1", "春天", "生活", "spring");
  WritePage("2", "夏天", "生活", "summer");
  WritePage("3", "a/b", "", "slash");

  // The second run goes over the same pages. Page 1 is rewritten at the end of the first pass, so
  // its new text proves that the file was replaced.
  for (const std::string run : {"first", "second"}) {
    SCOPED_TRACE(run);
    view.notices.clear();
    browser.navigated.clear();
    SavePostsAsText(app, browser);
    EXPECT_EQ(view.notices, std::vector<std::string>{"转换txt格式完成！"});
    EXPECT_EQ(browser.navigated.size(), 3u);
    EXPECT_EQ(browser.navigated[0], gbk::toUtf8(PostPagePath(root, G("生活"), G("春天"), "1")));
    EXPECT_EQ(TextFile("1", "春天", "生活"), "text of spring" + (run == "second" ? std::string(" again") : ""));
    EXPECT_EQ(TextFile("2", "夏天", "生活"), "text of summer");
    EXPECT_EQ(TextFile("3", "a/b", ""), "text of slash");
    // After the run, the current list row is the last post processed, index 2.
    EXPECT_EQ(app.lists.blog.CurrentRow(), 2);
    WritePage("1", "春天", "生活", "spring again");
  }
  EXPECT_TRUE(files::Exists(root + "\\txt\\" + G("生活") + "\\" + G("夏天2.txt")));
  // The empty category becomes folder "_", and the title "a/b" becomes "a_b" with the post number
  // appended.
  EXPECT_TRUE(files::Exists(root + "\\txt\\_\\a_b3.txt"));
  // Every wait for a page uses the same timeout, kPageLoadTimeoutMs.
  for (const int timeout : browser.timeouts) EXPECT_EQ(timeout, kPageLoadTimeoutMs);
}

TEST_F(SavePostsAsTextTest, AMissingPageStillGivesAFile) {
  files::CreateFolder(root);
  AddPost("1", "无页", "生活");
  SavePostsAsText(app, browser);
  EXPECT_TRUE(files::Exists(TextFilePath(root, G("生活"), G("无页"), "1")));
  EXPECT_EQ(TextFile("1", "无页", "生活"), "");
}

// A page that does not load in time (a page that renders for ever) has no
// text: the file it had from an earlier run stays, the others are written,
// and the notice counts it.
TEST_F(SavePostsAsTextTest, APageThatNeverLoadsKeepsItsEarlierTextAndIsCounted) {
  files::CreateFolder(root);
  AddPost("1", "春天", "生活");
  AddPost("2", "慢", "生活");
  AddPost("3", "夏天", "生活");
  WritePage("1", "春天", "生活", "spring");
  WritePage("2", "慢", "生活", "slow");
  WritePage("3", "夏天", "生活", "summer");
  SavePostsAsText(app, browser);
  ASSERT_EQ(TextFile("2", "慢", "生活"), "text of slow");

  // Only post 2's page is marked as never loading, so posts 1 and 3 still convert on the second
  // run.
  browser.neverLoads.insert(gbk::toUtf8(PostPagePath(root, G("生活"), G("慢"), "2")));
  WritePage("1", "春天", "生活", "spring again");
  view.notices.clear();
  // The report is reset so that AnyLoss reflects this run alone.
  app.report = {};
  SavePostsAsText(app, browser);
  // The notice adds a second line counting the posts that were not converted.
  EXPECT_EQ(view.notices, std::vector<std::string>{"转换txt格式完成！\r\n其中 1 篇日志没有转换"});
  EXPECT_TRUE(app.report.AnyLoss());
  EXPECT_EQ(TextFile("1", "春天", "生活"), "text of spring again");
  EXPECT_EQ(TextFile("2", "慢", "生活"), "text of slow");  // not the page before, not empty
  EXPECT_EQ(TextFile("3", "夏天", "生活"), "text of summer");
}

}  // namespace
}  // namespace qz::blog
