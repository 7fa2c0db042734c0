// DownloadBlogPosts against the simulated service: post pages, pictures and
// the list page byte for byte, the picture numbering, the inputs it refuses,
// failing answers and names that cannot be used as they stand.

#include "blog/download_blog_posts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "blog/list_page.h"
#include "blog/post_page.h"
#include "blog/post_paths.h"
#include "integration/blog_download_fixture.h"
#include "media_bytes.h"
#include "media_paths.h"
#include "platform/gbk.h"
#include "platform/host_path.h"

namespace qz::test {
namespace {

const std::string kStartNotice =
    "点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。";
const std::string kDoneNotice = "日志下载完成！";
const std::string kOneLost = kDoneNotice + "\r\n其中 1 个文件下载失败";

// A GBK path below the download root from UTF-8 parts.
std::string Below(const BlogDownloadRun& run, const std::string& utf8Relative) {
  return run.Root() + "\\" + G(utf8Relative);
}

class BlogDownloadTest : public ::testing::Test {
 protected:
  SimServer sim;
};

TEST_F(BlogDownloadTest, SavesPagesPicturesAndListPageOfTheDemoAccount) {
  ASSERT_TRUE(sim.running());
  BlogDownloadRun run(sim, "10001");
  run.List();
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice}));

  // Pictures are numbered over the whole run, in the order they were found;
  // the picture shown twice in the first post is queued and saved twice.
  struct Picture {
    std::string file, mediaPath;
    uint64_t bytes;
  } pictures[] = {
      {"生活/春天来了1.jpg", qzsim::blog_picture_path("10001", "1001", 0), 3000},
      {"生活/春天来了2.jpg", qzsim::blog_picture_path("10001", "1001", 0), 3000},
      {"生活/春天来了3.jpg", qzsim::blog_picture_path("10001", "1001", 1), 5000},
      {"旅游/夏日海边游记4.jpg", qzsim::blog_picture_path("10001", "1002", 0), 4000},
      {"旅游/夏日海边游记5.jpg", qzsim::blog_picture_path("10001", "1002", 1), 4500},
      {"旅游/夏日海边游记6.jpg", qzsim::blog_picture_path("10001", "1002", 2), 6000},
      {"技术/读书笔记：三体7.jpg", qzsim::blog_picture_path("10001", "1006", 0), 7000},
  };
  std::set<std::string> expectedFiles = {"目录.html",
                                         "生活/春天来了1.html",
                                         "旅游/夏日海边游记2.html",
                                         "生活/我的第一个视频3.html",
                                         "旅游/两段旅行视频4.html",
                                         "技术/编程笔记5.html",
                                         "技术/读书笔记：三体6.html"};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.file);
    expectedFiles.insert(p.file);
    EXPECT_EQ(BlogDownloadRun::Saved(Below(run, p.file)), qzsim::media_bytes(p.mediaPath, p.bytes));
  }
  EXPECT_EQ(FilesBelow(run.HostRoot()), expectedFiles);

  const ReportList& queue = run.app().lists.pictureQueue;
  ASSERT_EQ(queue.RowCount(), 7);
  EXPECT_EQ(AppFixture::Rows(queue)[3],
            (std::vector<std::string>{"2", "夏日海边游记", "旅游",
                                      sim.url() + qzsim::blog_picture_path("10001", "1002", 0)}));

  // One post page byte for byte: both occurrences of the first picture's
  // address point at its first copy, the second copy is not referenced.
  const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "生活\\春天来了1.html")),
            page.header +
                G("春天来了</div>\n<p>春天的第一篇日志。</p><p><img src=\"春天来了1.jpg\" style=\"max-width:600px\" "
                  "/></p><p>同一张图片再看一次：</p><p><img src=\"春天来了1.jpg\" style=\"max-width:600px\" "
                  "/></p><p><img src=\"春天来了3.jpg\" style=\"max-width:600px\" /></p>\n<p><p><p>") +
                page.footer);
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "技术\\编程笔记5.html")),
            page.header + G("编程笔记</div>\n<p>今天学习了正则表达式。</p><p>没有图片。</p>\n<p><p><p>") + page.footer);

  // The list page byte for byte, rows in the list's order.
  const std::string rows = G(
      "<tr><td width=5%>1</td><td ><A target=\"_blank\" href=生活\\春天来了1.html>春天来了</a></td><td width=25%>生活</td><td width=25%>2010-03-01 10:00</td></tr>\r\n"
      "<tr><td width=5%>2</td><td ><A target=\"_blank\" href=旅游\\夏日海边游记2.html>夏日海边游记</a></td><td width=25%>旅游</td><td width=25%>2010-07-01 09:30</td></tr>\r\n"
      "<tr><td width=5%>3</td><td ><A target=\"_blank\" href=生活\\我的第一个视频3.html>我的第一个视频</a></td><td width=25%>生活</td><td width=25%>2010-08-15 21:00</td></tr>\r\n"
      "<tr><td width=5%>4</td><td ><A target=\"_blank\" href=旅游\\两段旅行视频4.html>两段旅行视频</a></td><td width=25%>旅游</td><td width=25%>2010-09-20 18:45</td></tr>\r\n"
      "<tr><td width=5%>5</td><td ><A target=\"_blank\" href=技术\\编程笔记5.html>编程笔记</a></td><td width=25%>技术</td><td width=25%>2011-01-10 23:10</td></tr>\r\n"
      "<tr><td width=5%>6</td><td ><A target=\"_blank\" href=技术\\读书笔记：三体6.html>读书笔记：三体</a></td><td width=25%>技术</td><td width=25%>2011-02-02 14:00</td></tr>\r\n");
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "目录.html")),
            blog::ListPageHeader(run.app().hosts) + rows + blog::ListPageFooter(run.app().hosts));
}

TEST_F(BlogDownloadTest, RefusesWithoutQqNumberOrSaveLocation) {
  struct Case {
    std::string qq, save;  // UTF-8; "@" stands for the temporary folder
    std::vector<std::string> notices;
  } cases[] = {
      {"", "@/", {"请先输入QQ号码并选择保存位置"}},
      {"10001", "", {"请先输入QQ号码并选择保存位置"}},
      {"", "", {"请先输入QQ号码并选择保存位置"}},
      // Blanks are text here: the run goes on and writes an empty list page.
      {"  ", "@/", {kStartNotice, kDoneNotice}},
  };
#ifdef _WIN32
  // Windows holds no name of blanks only: the list page cannot be written
  // there, the failure is reported, and nothing lands anywhere else.
  cases[3].notices = {kStartNotice};
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE("qq='" + c.qq + "' save='" + c.save + "'");
    BlogDownloadRun run(sim, c.qq);
    const std::string save = c.save.empty() ? "" : run.dir().path() + c.save.substr(1);
    run.view().SetSaveLocation(save);
    sim.ResetLog();
    blog::DownloadBlogPosts(run.app());
    EXPECT_EQ(run.view().notices, c.notices);
    EXPECT_TRUE(sim.RequestLog().empty());
    const std::set<std::string> written = FilesBelow(run.dir().path());
    EXPECT_EQ(written.size(), c.notices.size() == 2 ? 1u : 0u);
    if (c.notices == std::vector<std::string>{kStartNotice}) {
      ASSERT_EQ(run.view().errors.size(), 1u);
      EXPECT_EQ(run.view().errors[0].rfind("文件写入失败：", 0), 0u) << run.view().errors[0];
    } else {
      EXPECT_TRUE(run.view().errors.empty());
    }
  }
}

TEST_F(BlogDownloadTest, NoListedPostWritesHeaderAndFooterOnly) {
  BlogDownloadRun run(sim, "20000");
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice}));
  EXPECT_EQ(BlogDownloadRun::Saved(blog::ListPagePath(run.Root())),
            blog::ListPageHeader(run.app().hosts) + blog::ListPageFooter(run.app().hosts));
}

TEST_F(BlogDownloadTest, DownloadRootIsSaveLocationAndQqJoinedAsTyped) {
  struct Case {
    std::string save;      // after the temporary folder
    std::string listPage;  // host path after the temporary folder
  } cases[] = {
      {"/save\\", "/save/20000/目录.html"},  // a trailing backslash: a folder inside
      {"/save", "/save20000/目录.html"},     // none: a folder beside, named save20000
  };
  for (const auto& c : cases) {
    BlogDownloadRun run(sim, "20000");
    run.view().SetSaveLocation(run.dir().path() + c.save);
    blog::DownloadBlogPosts(run.app());
    EXPECT_TRUE(std::filesystem::exists(host::PathFromUtf8(run.dir().path() + c.listPage))) << c.save;
  }
}

TEST_F(BlogDownloadTest, UnwritableListPageEndsWithOneErrorBoxNamingIt) {
  // A folder stands where the list page must go.
  BlogDownloadRun run(sim, "10001");
  run.List();
  std::filesystem::create_directories(host::PathFromUtf8(run.HostRoot() + "/目录.html"));
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, std::vector<std::string>{kStartNotice});
  EXPECT_EQ(run.view().errors,
            std::vector<std::string>{"文件写入失败：" + run.HostRoot() + "/目录.html\r\n共有 1 个文件没有保存"});
}

TEST_F(BlogDownloadTest, AFileWhereACategoryFolderGoesCountsEachLostFileOnce) {
  // 旅游 holds two posts and three pictures: five files with nowhere to go.
  BlogDownloadRun run(sim, "10001");
  run.List();
  std::filesystem::create_directories(host::PathFromUtf8(run.HostRoot()));
  std::ofstream(host::PathFromUtf8(run.HostRoot() + "/旅游")) << "in the way";
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, std::vector<std::string>{kStartNotice});
  EXPECT_EQ(run.view().errors,
            std::vector<std::string>{"文件写入失败：" + run.HostRoot() + "/旅游\r\n共有 5 个文件没有保存"});
  EXPECT_TRUE(std::filesystem::exists(host::PathFromUtf8(run.HostRoot() + "/生活/春天来了1.html")));
}

TEST_F(BlogDownloadTest, MissingFoldersOfTheSaveLocationAreMade) {
  BlogDownloadRun run(sim, "10001");
  run.List();
  const std::string location = run.dir().path() + "/missing/新/";
  run.view().SetSaveLocation(location);
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice}));
  EXPECT_EQ(FilesBelow(location + "10001").size(), 14u);
}

TEST_F(BlogDownloadTest, SecondRunNumbersItsOwnPicturesFromOne) {
  BlogDownloadRun run(sim, "10001");
  run.List();
  blog::DownloadBlogPosts(run.app());
  // Only the last post stays listed: its picture is number 1 of the new run.
  ReportList& blog = run.app().lists.blog;
  while (blog.RowCount() > 1) blog.DeleteRow(0);
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(AppFixture::Rows(run.app().lists.pictureQueue),
            (std::vector<std::vector<std::string>>{
                {"6", "读书笔记：三体", "技术", sim.url() + qzsim::blog_picture_path("10001", "1006", 0)}}));
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "技术\\读书笔记：三体1.jpg")),
            qzsim::media_bytes(qzsim::blog_picture_path("10001", "1006", 0), 7000));
  const std::string page = BlogDownloadRun::Saved(Below(run, "技术\\读书笔记：三体6.html"));
  EXPECT_NE(page.find(G("src=\"读书笔记：三体1.jpg\"")), std::string::npos);
  EXPECT_EQ(run.app().lists.pictureQueue.CurrentRow(), 0);
}

// Pages the post pass cannot use as they should be still become post pages,
// and pictures that cannot be fetched still become files the page points at.
TEST(BlogDownloadFailures, FailingAnswersStillGiveEveryFile) {
  struct Case {
    std::string fault;
    int row;              // the post's row in the blog list
    std::string page;     // UTF-8 path below the root
    std::string body;     // UTF-8; what lies between "</div>" and "<p><p><p>"
    std::string picture;  // UTF-8 path below the root, or empty
    bool emptyPicture;
    std::string done;  // the completion notice: broken transfers are counted
  } cases[] = {
      {"blogid=1005$=status:500", 4, "技术\\编程笔记5.html", "未找到左边内容", "", false, kOneLost},
      {"blogid=1005$=reset-mid", 4, "技术\\编程笔记5.html", "未找到左边内容", "", false, kOneLost},
      // Whole answers that are no page at all count as lost; a page that
      // says the article is not there does not.
      {"blogid=1005$=empty", 4, "技术\\编程笔记5.html", "未找到左边内容", "", false, kOneLost},
      {"blogid=1005$=random", 4, "技术\\编程笔记5.html", "未找到左边内容", "", false, kOneLost},
      {"blogid=1005$=status:200", 4, "技术\\编程笔记5.html", "未找到左边内容", "", false, kDoneNotice},
      // The end marker before the start marker: an empty body, counted as lost.
      {"blogid=1005$=mangle", 4, "技术\\编程笔记5.html", "", "", false, kOneLost},
      {"1006/0\\.jpg=reset-before", 5, "技术\\读书笔记：三体6.html",
       "\n<p>书的封面：</p><p><img src=\"读书笔记：三体7.jpg\" style=\"max-width:600px\" /></p>\n",
       "技术\\读书笔记：三体7.jpg", true, kOneLost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SimServer sim({"--fault", c.fault});
    ASSERT_TRUE(sim.running());
    BlogDownloadRun run(sim, "10001");
    run.List();
    ASSERT_EQ(run.app().lists.blog.RowCount(), 6);
    blog::DownloadBlogPosts(run.app());
    EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, c.done}));
    EXPECT_EQ(FilesBelow(run.HostRoot()).size(), 14u);
    const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
    const std::string title = run.app().lists.blog.Cell(c.row, 1);
    EXPECT_EQ(BlogDownloadRun::Saved(Below(run, c.page)),
              page.header + title + "</div>" + G(c.body) + "<p><p><p>" + page.footer);
    if (!c.picture.empty()) {
      EXPECT_TRUE(files::Exists(Below(run, c.picture)));
      EXPECT_EQ(BlogDownloadRun::Saved(Below(run, c.picture)).empty(), c.emptyPicture);
    }
  }
}

TEST(BlogDownloadFailures, PictureErrorPageIsSavedAsThePicture) {
  SimServer sim({"--fault", "1006/0\\.jpg=status:404"});
  BlogDownloadRun run(sim, "10001");
  run.List();
  blog::DownloadBlogPosts(run.app());
  HttpClient http;
  const std::string errorPage = DownloadBytes(http, sim.url() + qzsim::blog_picture_path("10001", "1006", 0));
  ASSERT_FALSE(errorPage.empty());
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "技术\\读书笔记：三体7.jpg")), errorPage);
}

TEST(BlogDownloadFailures, EmptyBlogIdIsRequestedAndSaved) {
  SimServer sim;
  BlogDownloadRun run(sim, "10001");
  run.List();
  ReportList& blog = run.app().lists.blog;
  while (blog.RowCount() > 1) blog.DeleteRow(1);
  blog.SetCell(0, 4, "");
  sim.ResetLog();
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(sim.RequestLog(), std::vector<std::string>{"/cgi-bin/blognew/blog_output_data?uin=10001&blogid="});
  const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "生活\\春天来了1.html")),
            page.header + G("春天来了</div>未找到左边内容<p><p><p>") + page.footer);
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice}));
}

// Addresses the picture pass must survive: one that also stands as text, an
// empty one, one inside its own local name, and one that is no web address.
TEST(BlogDownloadPictures, OddAddressesEndAndStayInsideTheRoot) {
  TempDir accounts;
  const std::string path = WriteAccount(accounts, "odd", R"({"qq":"50002","nickname":"n","posts":[
    {"id":"1","title":"图","category":"c","date":"2012-01-01 08:00",
     "body":"<p>{pic:0}</p><p>原图：<a href=\"http://{host}/media/blog/50002/1/0.jpg\">http://{host}/media/blog/50002/1/0.jpg</a></p>",
     "pictures":[{"bytes":100}]},
    {"id":"2","title":"怪","category":"c","date":"2012-01-02 08:00",
     "raw_article":"<!-- 日志内容 开始 --><p><img src=\"\" style=\"a\"></p><p><img src=\".jpg\" style=\"a\"></p><p><img src=\"file:///etc/passwd\" style=\"a\"></p><!-- 日志内容 结束 -->"}]})");
  SimServer sim({"--accounts", path});
  BlogDownloadRun run(sim, "50002");
  run.List();
  blog::DownloadBlogPosts(run.app());
  // The three addresses that cannot be requested give empty pictures, counted as lost.
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice + "\r\n其中 3 个文件下载失败"}));

  EXPECT_EQ(AppFixture::Rows(run.app().lists.pictureQueue),
            (std::vector<std::vector<std::string>>{{"1", "图", "c", sim.url() + "/media/blog/50002/1/0.jpg"},
                                                   {"2", "怪", "c", ""},
                                                   {"2", "怪", "c", ".jpg"},
                                                   {"2", "怪", "c", "file:///etc/passwd"}}));
  // The address that also stands as a link and as text is rewritten everywhere.
  const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "c\\图1.html")),
            page.header +
                G("图</div>\n<p><img src=\"图1.jpg\" style=\"max-width:600px\" /></p><p>原图：<a "
                  "href=\"图1.jpg\">图1.jpg</a></p>\n<p><p><p>") +
                page.footer);
  // The empty address and the one inside its own name leave the page as it
  // was; the file: address is never read, so its picture is empty.
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "c\\怪2.html")),
            page.header +
                G("怪</div><p><img src=\"\" style=\"a\"></p><p><img src=\".jpg\" style=\"a\"></p><p><img "
                  "src=\"怪4.jpg\" style=\"a\"></p><p><p><p>") +
                page.footer);
  for (const char* picture : {"c\\怪2.jpg", "c\\怪3.jpg", "c\\怪4.jpg"}) {
    EXPECT_TRUE(files::Exists(Below(run, picture))) << picture;
    EXPECT_EQ(BlogDownloadRun::Saved(Below(run, picture)), "") << picture;
  }
  EXPECT_EQ(FilesBelow(run.dir().path() + "/save").size(), 7u);  // 2 pages, 4 pictures, the list page
}

// One picture shown 300 times in a post and again in another post of the
// run: its address is requested once, and every mention still gets the file
// and the link its own row gives it, byte for byte.
TEST(BlogDownloadPictures, AnAddressShownAgainIsRequestedOnce) {
  TempDir accounts;
  std::string body;
  for (int i = 0; i < 300; ++i) body += "<p>{pic:0}</p>";
  body += "<p>{pic:1}</p>";
  const std::string path = WriteAccount(accounts, "repeated",
                                        R"({"qq":"50003","nickname":"n","posts":[
    {"id":"1","title":"同图","category":"c","date":"2012-01-01 08:00","body":")" +
                                            body + R"(",
     "pictures":[{"bytes":20000},{"bytes":3000}]},
    {"id":"2","title":"又见","category":"d","date":"2012-01-02 08:00",
     "body":"<p>{pic:0}</p><p>{pic:1}</p><p>{pic:0}</p>",
     "pictures":[{"bytes":20000,"url":"http://{host}/media/blog/50003/1/0.jpg"},{"bytes":4000}]}]})");
  SimServer sim({"--accounts", path});
  BlogDownloadRun run(sim, "50003");
  run.List();
  sim.ResetLog();
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice}));

  // Transfers run side by side: the requests come in any order, each once.
  const std::string shown = qzsim::blog_picture_path("50003", "1", 0);
  std::vector<std::string> requested = RequestsWith(sim, "/media/blog/");
  std::sort(requested.begin(), requested.end());
  std::vector<std::string> expected = {shown, qzsim::blog_picture_path("50003", "1", 1),
                                       qzsim::blog_picture_path("50003", "2", 1)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(requested, expected);
  ASSERT_EQ(run.app().lists.pictureQueue.RowCount(), 304);

  // Every row its own file, numbered over the run.
  std::set<std::string> expectedFiles = {"目录.html", "c/同图1.html", "d/又见2.html"};
  auto expectPicture = [&](const std::string& file, const std::string& mediaPath, uint64_t bytes) {
    SCOPED_TRACE(file);
    expectedFiles.insert(file);
    EXPECT_EQ(BlogDownloadRun::Saved(Below(run, file)), qzsim::media_bytes(mediaPath, bytes));
  };
  for (int j = 1; j <= 300; ++j) expectPicture("c/同图" + std::to_string(j) + ".jpg", shown, 20000);
  expectPicture("c/同图301.jpg", qzsim::blog_picture_path("50003", "1", 1), 3000);
  expectPicture("d/又见302.jpg", shown, 20000);
  expectPicture("d/又见303.jpg", qzsim::blog_picture_path("50003", "2", 1), 4000);
  expectPicture("d/又见304.jpg", shown, 20000);
  EXPECT_EQ(FilesBelow(run.HostRoot()), expectedFiles);

  // Each page points every mention at the first copy its own rows got.
  const blog::PostPageTemplate page = blog::MakePostPageTemplate(run.app().hosts);
  auto img = [](const std::string& name) { return "<p><img src=\"" + name + "\" style=\"max-width:600px\" /></p>"; };
  std::string first = "同图</div>\n";
  for (int i = 0; i < 300; ++i) first += img("同图1.jpg");
  first += img("同图301.jpg") + "\n<p><p><p>";
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "c\\同图1.html")), page.header + G(first) + page.footer);
  EXPECT_EQ(BlogDownloadRun::Saved(Below(run, "d\\又见2.html")),
            page.header +
                G("又见</div>\n" + img("又见302.jpg") + img("又见303.jpg") + img("又见302.jpg") + "\n<p><p><p>") +
                page.footer);
}

// Names from the service that no file system can take as they stand, or that
// would climb out of the download root, become safe names; the list page
// links what was written.
TEST(BlogDownloadNames, HostileNamesStayInsideTheRootAndLinksReachThePages) {
  SimServer sim;
  BlogDownloadRun run(sim, "30001", /*comments=*/true);
  run.List();
  ASSERT_EQ(run.app().lists.blog.RowCount(), 13);
  blog::DownloadBlogPosts(run.app());
  EXPECT_EQ(run.view().notices, (std::vector<std::string>{kStartNotice, kDoneNotice}));

  // Everything lies below the root, nothing beside it.
  const std::set<std::string> saved = FilesBelow(run.dir().path());
  EXPECT_EQ(saved.size(), 27u);  // 13 pages, 13 pictures, the list page
  for (const auto& file : saved) EXPECT_EQ(file.rfind("save/30001/", 0), 0u) << file;

  const struct {
    int row;
    std::string page;  // UTF-8, below the root
  } spots[] = {
      {0, ".._.._x/.._.._x1.html"},
      {1, "C__x/C__x2.html"},
      {2, "_etc_x/_etc_x3.html"},
      {3, "_CON/CON4.html"},
      {4, "_con.txt/_con.txt5.html"},
      {5, "_NUL/NUL6.html"},
      {6, "a_b/a_b7.html"},
      {7, "a_b_c/a_b_c8.html"},
      {10, "___/11.html"},
      {11, "尾部的点___/尾部的点...12.html"},
      {12, "尾部空格_/尾部空格13.html"},
  };
  for (const auto& s : spots) EXPECT_EQ(saved.count("save/30001/" + s.page), 1u) << s.page;

  // Every link of the list page reaches a page that was written, and every
  // page's pictures sit beside it.
  const std::string list = gbk::toUtf8(BlogDownloadRun::Saved(blog::ListPagePath(run.Root())));
  const std::regex link(R"(href=([^>]*)>)");
  int links = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), link); it != std::sregex_iterator(); ++it) {
    std::string target = (*it)[1];
    if (target.rfind("\"http", 0) == 0) continue;  // the credit line
    for (size_t at = target.find('%'); at != std::string::npos; at = target.find('%', at + 1))
      target.replace(at, 3, 1, static_cast<char>(std::stoi(target.substr(at + 1, 2), nullptr, 16)));
    std::replace(target.begin(), target.end(), '\\', '/');
    EXPECT_EQ(saved.count("save/30001/" + target), 1u) << target;
    ++links;
  }
  EXPECT_EQ(links, 13);
}

TEST(QzdlCliBlog, DownloadsTheListedPostsWithComments) {
  SimServer sim;
  TempDir dir;
  int status = -1;
  const std::string out = RunProgram({QZDL_CLI_BINARY, "--service", sim.url(), "--qq", "10001", "--save-location",
                                      dir.path() + "/", "--comments", "list-blog", "download-blog"},
                                     status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "提示: 该QQ总共有日志 6 篇\n提示: " + kStartNotice + "\n提示: " + kDoneNotice + "\n");
  EXPECT_EQ(FilesBelow(dir.path() + "/10001").size(), 14u);
  // The post with comments carries its block; the comment pages were asked for.
  const std::string page = gbk::toUtf8(files::ReadFile(G(dir.path() + "/10001/旅游/夏日海边游记2.html")));
  EXPECT_NE(page.find("<p><p><p><div style=\" margin:5px auto;"), std::string::npos);
  EXPECT_EQ(RequestsWith(sim, "blog_get_data").size(), 2u);
}

}  // namespace
}  // namespace qz::test
