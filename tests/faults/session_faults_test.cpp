// A signed-in run meets a session that ends, a service that sends it to the
// sign-in page, and a service that asks it to slow down: it stops with one
// error notice (never a completion notice, never "no posts found") and exit
// status 1, or retries and completes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "album/list_albums.h"
#include "blog/list_blog_titles.h"
#include "support/app_fixture.h"

namespace qz::test {
namespace {

enum class Ends { SignedOut, Busy, Completes };

struct SessionFault {
  const char* name;
  std::vector<std::string> rules;  // fault rules of the simulated service
  std::vector<std::string> actions;
  Ends ends;
  bool withUin = true;  // false: the cookies lack the signed-in number
};

const std::vector<std::string> kBlog = {"list-blog", "download-blog"};
const std::vector<std::string> kAlbums = {"list-albums", "download-photos"};

const SessionFault kCases[] = {
    // The session ends after two articles: the third answer says so.
    {"SignedOutMidRun", {"blog_output_data=signed-out:2"}, kBlog, Ends::SignedOut},
    {"SignedOutInTheComments", {"get_comment_list=signed-out:1"}, kBlog, Ends::SignedOut},
    {"SignedOutInThePhotoLists", {"cgi_list_photo=signed-out:1"}, kAlbums, Ends::SignedOut},
    {"SignedOutForTheNickname",
     {"cgi_get_portrait=signed-out:0"},
     {"list-blog", "download-blog", "build-chm"},
     Ends::SignedOut},
    // Cookies without the signed-in number: every answer is the signed-out one.
    {"ExpiredFromTheStart", {}, kBlog, Ends::SignedOut, false},
    {"ExpiredAlbums", {}, kAlbums, Ends::SignedOut, false},
    {"RedirectedToSignIn", {"get_abs=sign-in-redirect"}, kBlog, Ends::SignedOut},
    {"RefusedArticle", {"blog_output_data=status:403"}, kBlog, Ends::SignedOut},
    {"ThrottledThenAnswered",
     {"get_abs=status:429*2", "blog_output_data=busy*1", "get_comment_list=status:503*1"},
     kBlog,
     Ends::Completes},
    {"ThrottledAlbumsThenAnswered",
     {"fcg_list_album_v3=busy*2", "cgi_list_photo=status:429*1"},
     kAlbums,
     Ends::Completes},
    {"ThrottledForever", {"blog_output_data=busy"}, kBlog, Ends::Busy},
    {"ThrottledForeverByStatus", {"fcg_list_album_v3=status:503"}, kAlbums, Ends::Busy},
};

void PrintTo(const SessionFault& c, std::ostream* os) { *os << c.name; }

class SessionFaults : public ::testing::TestWithParam<SessionFault> {};

std::string WriteCookies(const std::string& folder, bool withUin) {
  const std::string path = folder + "/cookies.txt";
  std::ofstream out(path, std::ios::binary);
  if (withUin) out << ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to0010001\n";
  out << ".qq.com\tTRUE\t/\tFALSE\t0\tp_skey\tsimPkey-42\n";
  return path;
}

TEST_P(SessionFaults, StopsWithOneNoticeOrRetriesToTheEnd) {
  const SessionFault& c = GetParam();
  SimServer sim;
  ASSERT_TRUE(sim.running());
  TempDir dir;
  for (const std::string& rule : c.rules) sim.AddFault(rule);
  std::vector<std::string> argv = {QZDL_CLI_BINARY,  "--service",
                                   sim.url(),        "--qq",
                                   "10001",          "--save-location",
                                   dir.path() + "/", "--comments",
                                   "--cookies",      WriteCookies(dir.path(), c.withUin),
                                   "--pace",         "50"};
  argv.insert(argv.end(), c.actions.begin(), c.actions.end());
  int status = -1;
  const std::vector<std::string> lines = OutputLines(RunProgram(argv, status));
  const auto count = [&](const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  const std::string all = ::testing::PrintToString(lines);
  // Never the words of an account without posts or albums, whatever the end.
  EXPECT_EQ(count("提示: 很遗憾"), 0) << all;
  // The cookie values never reach the output.
  EXPECT_EQ(all.find("simPkey"), std::string::npos) << all;
  switch (c.ends) {
    case Ends::SignedOut:
    case Ends::Busy: {
      const std::string notice =
          c.ends == Ends::SignedOut ? "错误: 登录已失效，请重新登录" : "错误: 服务器繁忙，请稍后再试";
      EXPECT_EQ(status, 1) << all;
      EXPECT_EQ(count(notice), 1) << all;
      EXPECT_EQ(count("错误: "), 1) << all;
      // The stopped action ends there, and so does the run: no completion
      // notice, no further action, nothing after the error.
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), notice) << all;
      break;
    }
    case Ends::Completes:
      EXPECT_EQ(status, 0) << all;
      EXPECT_EQ(count("错误: "), 0) << all;
      EXPECT_EQ(count("提示: 该QQ总共有"), 1) << all;
      EXPECT_EQ(count(c.actions[0] == "list-blog" ? "提示: 日志下载完成" : "提示: 下载完成"), 1) << all;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Session, SessionFaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// The window runs the same actions on its worker: a session that is no
// longer signed in ends each with one error box, never the notice of an
// account without posts or albums.
TEST(SessionFaultsInProcess, ASignedOutListShowsOneErrorAndNothingElse) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  f.view.SetQQ("10001");
  Cookie key;
  key.domain = ".qq.com";
  key.name = "p_skey";
  key.value = "simPkey-42";
  f.app.session.Set(key);  // no uin: the service takes the visitor for signed out
  for (int run = 0; run < 2; ++run) {
    f.view.notices.clear();
    f.view.errors.clear();
    // What the window does before each action it starts.
    f.app.report.stoppedByService = false;
    blog::ListBlogTitles(f.app, "10001");
    EXPECT_EQ(f.view.errors, std::vector<std::string>{"登录已失效，请重新登录"});
    EXPECT_TRUE(f.view.notices.empty()) << ::testing::PrintToString(f.view.notices);
    f.view.notices.clear();
    f.view.errors.clear();
    f.app.report.stoppedByService = false;
    album::ListAlbums(f.app);
    EXPECT_EQ(f.view.errors, std::vector<std::string>{"登录已失效，请重新登录"});
    EXPECT_TRUE(f.view.notices.empty()) << ::testing::PrintToString(f.view.notices);
    EXPECT_EQ(f.app.lists.albums.RowCount(), 0);
  }
}

}  // namespace
}  // namespace qz::test
