// Listings that lose pages: a page of the title list reset, an album's photo
// list answering an error, a service that cannot be reached at all. A list
// that lost a page must say so and the run must fail; a service that never
// answered must be told apart from a space with nothing in it.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "bounded_run.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

struct ListingCase {
  const char* name;
  const char* qq;
  std::vector<std::string> simArgs;  // empty: no service at all
  std::vector<std::string> actions;
  int status;
  const char* output;     // a regular expression the output must match
  bool signedIn = false;  // through the signed-in interface, with a session's cookies
};

// A cookies file of a visitor signed in as 10001.
std::string WriteCookies(const std::string& folder) {
  const std::string path = folder + "/cookies.txt";
  std::ofstream out(path, std::ios::binary);
  out << ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to0010001\n";
  out << ".qq.com\tTRUE\t/\tFALSE\t0\tp_skey\tsimPkey-42\n";
  return path;
}

TEST(ListingFaults, ALostPageIsCountedAndFailsTheRun) {
  const ListingCase cases[] = {
      {"titlePage2Reset",
       "20016",
       {"--fault", "blog_output_titlelist.*from=15&=reset-before"},
       {"list-blog", "download-blog"},
       1,
       "提示: 该QQ总共有日志 15 篇\\\\r\\\\n其中 1 页日志列表没有读到[\\s\\S]*提示: 日志下载完成"},
      {"titlePage1Error",
       "20016",
       {"--fault", "blog_output_titlelist.*from=0&=status:500"},
       {"list-blog"},
       1,
       "提示: 很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！\\\\r\\\\n其中 1 页日志列表没有读到"},
      {"oneAlbumsPhotoList500",
       "10001",
       {"--fault", "fcg_list_photo.*albumid=a1002=status:500"},
       {"list-albums", "download-photos"},
       1,
       "总共 5 张相片\\\\r\\\\n其中 1 页相册列表没有读到[\\s\\S]*下载完成"},
      {"wholeListsUnharmed", "10001", {}, {"list-blog", "list-albums"}, 0, "该QQ总共有日志 6 篇[\\s\\S]*张相片"},
      // Answered whole with no list in it: nothing, noise, an error page sent
      // with status 200. None is a space without posts or albums.
      {"titlesEmpty",
       "10001",
       {"--fault", "blog_output_titlelist=empty"},
       {"list-blog"},
       1,
       "提示: 很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！\\\\r\\\\n其中 1 页日志列表没有读到"},
      {"titlePage2Random",
       "20016",
       {"--fault", "blog_output_titlelist.*from=15&=random"},
       {"list-blog"},
       1,
       "提示: 该QQ总共有日志 15 篇\\\\r\\\\n其中 1 页日志列表没有读到"},
      {"albumListErrorPage",
       "10001",
       {"--fault", "fcg_list_album=status:200"},
       {"list-albums"},
       1,
       "没有相册的访问权限！\\\\r\\\\n其中 1 页相册列表没有读到"},
      {"onePhotoListEmpty",
       "10001",
       {"--fault", "fcg_list_photo.*albumid=a1002=empty"},
       {"list-albums"},
       1,
       "总共 5 张相片\\\\r\\\\n其中 1 页相册列表没有读到"},
      // An account without posts or albums answers lists with nothing in
      // them, in either interface: no loss.
      {"emptyAccount",
       "20000",
       {},
       {"list-blog", "list-albums"},
       0,
       "很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！\n[\\s\\S]*"
       "很遗憾，没有找到相册，可能该空间没有设置为允许所有人访问或没有相册的访问权限！\n"},
      {"emptyAccountSignedIn",
       "20000",
       {},
       {"list-blog", "list-albums"},
       0,
       "很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！\n[\\s\\S]*"
       "很遗憾，没有找到相册，可能该空间没有设置为允许所有人访问或没有相册的访问权限！\n",
       true},
      // The signed-in lists read JSON: nothing, noise or an answer cut
      // before its closing brace is no list either.
      {"signedInTitlesEmpty",
       "10001",
       {"--fault", "get_abs=empty"},
       {"list-blog"},
       1,
       "很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！\\\\r\\\\n其中 1 页日志列表没有读到",
       true},
      {"signedInTitlesCut",
       "10001",
       {"--fault", "get_abs=mangle"},
       {"list-blog"},
       1,
       "很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！\\\\r\\\\n其中 1 页日志列表没有读到",
       true},
      {"signedInAlbumsRandom",
       "10001",
       {"--fault", "fcg_list_album_v3=random"},
       {"list-albums"},
       1,
       "没有相册的访问权限！\\\\r\\\\n其中 1 页相册列表没有读到",
       true},
      {"signedInPhotoListsEmpty",
       "10001",
       {"--fault", "cgi_list_photo=empty"},
       {"list-albums"},
       1,
       "总共 0 张相片\\\\r\\\\n其中 3 页相册列表没有读到",
       true},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimServer sim(c.simArgs);
    ASSERT_TRUE(sim.running());
    TempDir dir;
    std::vector<std::string> argv = {QZDL_CLI_BINARY,   "--service",     sim.url(), "--qq", c.qq,
                                     "--save-location", dir.path() + "/"};
    if (c.signedIn) argv.insert(argv.end(), {"--cookies", WriteCookies(dir.path()), "--pace", "50"});
    argv.insert(argv.end(), c.actions.begin(), c.actions.end());
    const BoundedRun run = RunProgramBounded(argv, dir.path(), 300);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(c.output))) << run.out;
  }
}

// Nothing listens: every listing says the service could not be reached,
// never that the space holds nothing, and the run fails.
TEST(ListingFaults, AServiceThatCannotBeReachedIsNotAnEmptySpace) {
  const std::pair<const char*, const char*> cases[] = {
      {"list-blog", "无法连接到服务器，日志列表没有读到，请检查网络后再试"},
      {"list-albums", "无法连接到服务器，相册列表没有读到，请检查网络后再试"},
      {"scan-videos", "无法连接到服务器，日志列表没有读到，请检查网络后再试"},
  };
  for (const auto& [action, words] : cases) {
    SCOPED_TRACE(action);
    TempDir dir;
    // Port 1 on loopback: nothing listens there, the connection is refused.
    const BoundedRun run = RunProgramBounded({QZDL_CLI_BINARY, "--service", "http://127.0.0.1:1", "--qq", "10001",
                                              "--save-location", dir.path() + "/", action},
                                             dir.path(), 300);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(words), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("没有找到"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("共有 0 个视频"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace qz::test
