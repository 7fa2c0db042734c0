/*
 * Tests blog::ListBlogTitles against the simulated service and the qzdl command-line program. The
 * library tests point an AppFixture at a SimServer, set the QQ in the view and call ListBlogTitles
 * with 1. They then check the blog list's rows, the notices or errors the view collected, and the
 * server's request log. Fault cases start a server per case with its own "--fault" rule. The CLI
 * tests run the built binary and check its exit status and printed lines.
 */
#include "blog/list_blog_titles.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace qz::test {
namespace {

class ListBlogTitlesTest : public ::testing::Test {
 protected:
  // One running server per test, shared by every AppFixture the test builds.
  SimServer sim;
};

TEST_F(ListBlogTitlesTest, PagingAndCountsFollowThePageSize) {
  struct Case {
    std::string qq;
    int rows;
    std::vector<std::string> offsets;  // "from" of every title request, in order
    std::string notice;
  } cases[] = {
      {"20016", 16, {"0", "15"}, "该QQ总共有日志 16 篇"},
      {"20015", 15, {"0", "15"}, "该QQ总共有日志 15 篇"},
      {"20014", 14, {"0"}, "该QQ总共有日志 14 篇"},
      {"20000", 0, {"0"}, "很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！"},
  };
  ASSERT_TRUE(sim.running());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qq);
    AppFixture f(sim);
    f.view.SetQQ(c.qq);
    // Clears the log so the offsets below are this case's requests only.
    sim.ResetLog();
    blog::ListBlogTitles(f.app, f.view.qq, 1);
    const auto rows = AppFixture::Rows(f.app.lists.blog);
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    // Column 0 numbers the rows from 1.
    for (int i = 0; i < c.rows; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)][0], std::to_string(i + 1));
    std::vector<std::string> offsets;
    for (const auto& line : sim.RequestLog()) {
      ASSERT_NE(line.find("/cgi-bin/blognew/blog_output_titlelist?uin=" + c.qq + "&vuin=0&property=GoRE"),
                std::string::npos)
          << line;
      const size_t at = line.find("&from=");
      // Cuts the value between "&from=" and the next '&'. For "...&from=15&x" this gives "15";
      // with no later '&', find gives npos and substr takes the rest.
      offsets.push_back(line.substr(at + 6, line.find('&', at + 1) - at - 6));
    }
    EXPECT_EQ(offsets, c.offsets);
    EXPECT_EQ(f.view.notices, std::vector<std::string>{c.notice});
    // The first row is selected after a listing, and -1 means no selection on an empty list.
    EXPECT_EQ(f.app.lists.blog.CurrentRow(), c.rows > 0 ? 0 : -1);
  }
}

TEST_F(ListBlogTitlesTest, FieldsAreCutFromTheRecords) {
  AppFixture f(sim);
  f.view.SetQQ("20016");
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  const auto rows = AppFixture::Rows(f.app.lists.blog);
  ASSERT_EQ(rows.size(), 16u);
  for (const auto& row : rows) {
    EXPECT_FALSE(row[1].empty());
    EXPECT_EQ(row[1].find(' '), std::string::npos);  // blanks removed from titles
    EXPECT_FALSE(row[2].empty());
    EXPECT_FALSE(row[3].empty());
    EXPECT_EQ(row[3].find('\\'), std::string::npos);
    EXPECT_FALSE(row[4].empty());
  }
  EXPECT_EQ(rows.back()[0], "16");
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"该QQ总共有日志 16 篇"});
}

TEST_F(ListBlogTitlesTest, BlankQqIsRefusedWithoutARequest) {
  // Empty, ASCII spaces, and one ideographic space all count as blank.
  for (const std::string qq : {"", "   ", "　"}) {
    AppFixture f(sim);
    f.view.SetQQ(qq);
    // A leftover row, so the test can show the list is emptied even when the QQ is refused.
    f.app.lists.blog.SetCell(f.app.lists.blog.AppendRow(), 0, "old");
    sim.ResetLog();
    blog::ListBlogTitles(f.app, f.view.qq, 1);
    EXPECT_EQ(f.view.notices, std::vector<std::string>{"请输入QQ号码！"});
    EXPECT_EQ(f.app.lists.blog.RowCount(), 0);  // emptied before the check
    EXPECT_TRUE(sim.RequestLog().empty());
    // Exactly one message box is shown, for the refusal.
    EXPECT_EQ(f.view.servedMessages, 1);
  }
}

TEST_F(ListBlogTitlesTest, QqWithBlanksIsSentAsTyped) {
  AppFixture f(sim);
  f.view.SetQQ(" 20016");
  sim.ResetLog();
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  const auto log = sim.RequestLog();
  ASSERT_EQ(log.size(), 1u);
  // The leading blank is neither trimmed nor rejected; it goes out percent-encoded as %20.
  EXPECT_NE(log[0].find("uin=%2020016&"), std::string::npos) << log[0];
}

// A space without posts listed after one with posts: nothing of the first
// listing (rows, count) reaches the second one's list or notice.
TEST_F(ListBlogTitlesTest, NoPostsAfterAListingOfPostsSaysNone) {
  AppFixture f(sim);
  f.view.SetQQ("20016");
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  ASSERT_EQ(f.app.lists.blog.RowCount(), 16);
  f.view.notices.clear();
  f.view.SetQQ("20000");
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  EXPECT_EQ(f.app.lists.blog.RowCount(), 0);
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！"});
}

TEST(ListBlogTitlesFailures, AnUnreachableServiceIsNotAnEmptySpace) {
  // A port nothing listens on: the connection is refused at once.
  AppFixture f(std::string("http://127.0.0.1:9"));
  f.view.SetQQ("20016");
  blog::ListBlogTitles(f.app, f.view.qq, 1);
  // A failed connection is reported as an error, not as the "no posts" notice, and the report
  // records a loss.
  EXPECT_TRUE(f.view.notices.empty());
  EXPECT_EQ(f.view.errors, std::vector<std::string>{"无法连接到服务器，日志列表没有读到，请检查网络后再试"});
  EXPECT_TRUE(f.app.report.AnyLoss());
}

TEST(ListBlogTitlesFailures, FaultyAnswersNeverCrashOrHang) {
  struct Case {
    std::string fault;
    int rows;
    bool lost;  // a page brought no whole title list
  } cases[] = {
      {"blog_output_titlelist=status:500", 0, true},
      {"blog_output_titlelist=reset-mid", 0, true},
      // Answered whole, yet no title list: nothing, noise, a zero byte in
      // the page, an error page sent with status 200. None is an empty account.
      {"blog_output_titlelist=empty", 0, true},
      {"blog_output_titlelist=random:5000", 0, true},
      {"blog_output_titlelist=zero-byte", 0, true},
      {"blog_output_titlelist=status:200", 0, true},
      {"blog_output_titlelist.*from=15&=empty", 15, true},
      // A stray byte behind a whole list, records without their ids: lists still.
      {"blog_output_titlelist=half-gbk", 16, false},
      {"blog_output_titlelist=mangle", 16, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SimServer sim({"--fault", c.fault});
    AppFixture f(sim);
    f.view.SetQQ("20016");
    blog::ListBlogTitles(f.app, f.view.qq, 1);
    EXPECT_EQ(f.app.lists.blog.RowCount(), c.rows);
    ASSERT_EQ(f.view.notices.size(), 1u);
    // The loss suffix ends the single notice exactly when a page brought no whole list.
    EXPECT_EQ(f.view.notices[0].ends_with("其中 1 页日志列表没有读到"), c.lost) << f.view.notices[0];
    EXPECT_EQ(f.app.report.AnyLoss(), c.lost);
  }
}

TEST(QzdlCli, ListsBlogTitlesAndPrintsTheList) {
  SimServer sim;
  int status = -1;
  const std::string out =
      RunProgram({QZDL_CLI_BINARY, "--service", sim.url(), "--qq", "20016", "list-blog", "print-list", "blog"}, status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> lines = OutputLines(out);
  // One notice line followed by the 16 rows.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "提示: 该QQ总共有日志 16 篇");
  for (int i = 1; i <= 16; ++i)
    EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, lines[static_cast<size_t>(i)].find('\t')), std::to_string(i));
}

TEST(QzdlCli, BadUsageGivesStatusTwo) {
  const std::vector<std::vector<std::string>> calls = {
      {QZDL_CLI_BINARY},
      {QZDL_CLI_BINARY, "no-such-action"},
      {QZDL_CLI_BINARY, "print-list"},
      {QZDL_CLI_BINARY, "print-list", "nolist"},
      {QZDL_CLI_BINARY, "--connections", "0", "list-blog"},
      {QZDL_CLI_BINARY, "--bogus", "list-blog"},
  };
  for (const auto& call : calls) {
    int status = -1;
    RunProgram(call, status);
    // The size of the argument list tells which call failed.
    EXPECT_EQ(status, 2) << call.size();
  }
}

}  // namespace
}  // namespace qz::test
