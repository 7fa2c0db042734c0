// The comment block of the blog download against the simulated service: the
// comment pages a count costs, the block's bytes, and failing comment pages.

#include <gtest/gtest.h>

#include <algorithm>

#include "blog/comment_block.h"
#include "blog/download_blog_posts.h"
#include "blog/post_page.h"
#include "integration/blog_download_fixture.h"
#include "platform/gbk.h"

namespace qz::test {
namespace {

// Posts whose counts cost 0, 1, 2 and more comment pages.
std::string CountsAccount() {
  return R"({"qq":"50001","nickname":"n","posts":[
    {"id":"1","title":"一条","category":"c","date":"2012-01-01 08:00","body":"<p>正文</p>",
     "comments":[{"replyid":1,"uin":20001,"nick":"Bob","time":"2012-01-02 09:00","content":"好 time[em]e100[/em]","ismy":0,
                  "reply":{"replytime":"2012-01-03 10:00","replycontent":"谢谢","replynick":"小明","replyuin":50001}}]},
    {"id":"2","title":"十五","category":"c","date":"2012-01-02 08:00","body":"<p>x</p>","comments":[)" +
         CommentsJson(15) + R"(]},
    {"id":"3","title":"十六","category":"c","date":"2012-01-03 08:00","body":"<p>x</p>","comments":[)" +
         CommentsJson(16) + R"(]},
    {"id":"4","title":"无评论","category":"c","date":"2012-01-04 08:00","body":"<p>x</p>"},
    {"id":"5","title":"多报","category":"c","date":"2012-01-05 08:00","body":"<p>x</p>","replynum":100,"comments":[)" +
         CommentsJson(16) + R"(]},
    {"id":"6","title":"天文数字","category":"c","date":"2012-01-06 08:00","body":"<p>x</p>","replynum":"99999999999"},
    {"id":"7","title":"读不出","category":"c","date":"2012-01-07 08:00","body":"<p>x</p>","replynum":"abc"}]})";
}

class CommentDownloadTest : public ::testing::Test {
 protected:
  TempDir accounts;
  SimServer sim{{"--accounts", WriteAccount(accounts, "counts", CountsAccount())}};
};

TEST_F(CommentDownloadTest, TheCountDecidesTheCommentPagesRequested) {
  // One connection: every request is made at its turn and no sooner.
  BlogDownloadRun run(sim, "50001", /*comments=*/true, Connections(1));
  run.List();
  sim.ResetLog();
  blog::DownloadBlogPosts(run.app());
  const std::vector<std::string> requested = RequestsWith(sim, "blog_get_data");
  EXPECT_EQ(requested, (std::vector<std::string>{
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=1&from=0",
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=2&from=0",  // 15: one page
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=3&from=0",  // 16: two pages
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=3&from=15",
                           // A count above the comments there are ends at the first empty page.
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=5&from=0",
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=5&from=15",
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=5&from=30",
                           "/cgi-bin/blognew/blog_get_data?uin=50001&blogid=6&from=0",
                       }));
  // Each post's block holds exactly its own comments.
  const struct {
    const char* page;
    int comments;
  } blocks[] = {{"\\c\\一条1.html", 1},
                {"\\c\\十五2.html", 15},
                {"\\c\\十六3.html", 16},
                {"\\c\\无评论4.html", 0},
                {"\\c\\多报5.html", 16}};
  for (const auto& b : blocks)
    EXPECT_EQ(CommentDivs(BlogDownloadRun::Saved(run.Root() + G(b.page))), b.comments) << b.page;
  const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
  for (const char* empty : {"\\c\\无评论4.html", "\\c\\天文数字6.html", "\\c\\读不出7.html"}) {
    const std::string saved = BlogDownloadRun::Saved(run.Root() + G(empty));
    EXPECT_EQ(saved.substr(saved.size() - page.footer.size() - 9), "<p><p><p>" + page.footer) << empty;
  }

  // Overlapped, pages are requested ahead of the walk: the walk still stops
  // at the first empty page, and a count of billions costs no more than the
  // page taken and the pages queued behind it, twice the connections at most.
  BlogDownloadRun ahead(sim, "50001", /*comments=*/true, Connections(8));
  ahead.List();
  sim.ResetLog();
  blog::DownloadBlogPosts(ahead.app());
  const std::vector<std::string> requestedAhead = RequestsWith(sim, "blog_get_data");
  for (const auto& r : requested)
    EXPECT_NE(std::find(requestedAhead.begin(), requestedAhead.end(), r), requestedAhead.end()) << r;
  EXPECT_LE(RequestsWith(sim, "blogid=6&").size(), 1u + 2u * 8u);
  EXPECT_EQ(DifferingFiles(ahead.HostRoot(), run.HostRoot()), std::vector<std::string>{});
}

TEST_F(CommentDownloadTest, PostPageWithCommentsByteForByte) {
  BlogDownloadRun run(sim, "50001", /*comments=*/true);
  run.List();
  blog::DownloadBlogPosts(run.app());
  const std::string h = sim.url();
  // Punctuation and blanks are gone before the keys are replaced; "time" in
  // the comment's text is rewritten like the key; the emoticon becomes a
  // picture of the emoticon host.
  const std::string block =
      "<div style=\" margin:5px auto; padding:5px;border:1px solid #DFDFDF;\">回复1<a href=\"" + h +
      "/20001\"><br>回复来自：Bob</a><a2012-01-020900>：好</a><a<img src=\"" + h +
      "/qzone/em/e100.gif\" /><0：<a2012-01-031000>谢谢\">评论来自： 小明><p align=\"right\"><a href=\"" + h +
      "/50001</div>";
  const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
  EXPECT_EQ(BlogDownloadRun::Saved(run.Root() + G("\\c\\一条1.html")),
            page.header + G("一条</div>\n<p>正文</p>\n<p><p><p>" + block) + page.footer);

  // The same post without the box checked: no block, no comment request. It
  // runs against a service of its own: a look-ahead comment request that the
  // first run dropped may still reach the first service's log late.
  SimServer quiet{{"--accounts", accounts.path() + "/counts.json"}};
  BlogDownloadRun plain(quiet, "50001");
  plain.List();
  blog::DownloadBlogPosts(plain.app());
  EXPECT_TRUE(RequestsWith(quiet, "blog_get_data").empty());
  const blog::PostPageTemplate plainPage = blog::MakePostPageTemplate(plain.app().hosts);
  EXPECT_EQ(BlogDownloadRun::Saved(plain.Root() + G("\\c\\一条1.html")),
            plainPage.header + G("一条</div>\n<p>正文</p>\n<p><p><p>") + plainPage.footer);
}

TEST(CommentDownloadFailures, AFailedCommentPageAddsNothing) {
  struct Case {
    std::string fault;
    int comments;      // comment objects left in the block of the 16-comment post
    std::string done;  // a page that failed or is no comment page is counted as a file not saved
  } cases[] = {
      {"blogid=1002&from=0$=status:500", 1, "日志下载完成！\r\n其中 1 个文件下载失败"},
      {"blogid=1002&from=0$=reset-before", 1, "日志下载完成！\r\n其中 1 个文件下载失败"},
      // No closing "}}": the second page's fragment is empty, and its
      // comment is lost; so is the comment of an empty second page.
      {"blogid=1002&from=15$=mangle", 15, "日志下载完成！\r\n其中 1 个文件下载失败"},
      {"blogid=1002&from=15$=empty", 15, "日志下载完成！\r\n其中 1 个文件下载失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SimServer sim({"--fault", c.fault});
    BlogDownloadRun run(sim, "10001", /*comments=*/true);
    run.List();
    blog::DownloadBlogPosts(run.app());
    EXPECT_EQ(run.view().notices.back(), c.done);
    EXPECT_EQ(CommentDivs(BlogDownloadRun::Saved(run.Root() + G("\\旅游\\夏日海边游记2.html"))), c.comments);
  }
}

TEST(CommentsCheckBox, EveryClickGivesTheSameNotice) {
  AppFixture f(std::string("http://127.0.0.1:9"));
  for (bool checked : {true, false}) {
    f.view.comments = checked;
    blog::CommentsCheckBoxClicked(f.app);
  }
  EXPECT_EQ(f.view.notices,
            (std::vector<std::string>{"下载日志评论相对较慢，请耐心等待！", "下载日志评论相对较慢，请耐心等待！"}));
}

}  // namespace
}  // namespace qz::test
