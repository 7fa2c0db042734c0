// Listings that lose pages: a page of the title list reset, an album's photo
// list answering an error, a service that cannot be reached at all. A list
// that lost a page must say so and the run must fail; a service that never
// answered must be told apart from a space with nothing in it.

#include <gtest/gtest.h>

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
  const char* output;  // a regular expression the output must match
};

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
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimServer sim(c.simArgs);
    ASSERT_TRUE(sim.running());
    TempDir dir;
    std::vector<std::string> argv = {QZDL_CLI_BINARY,   "--service",     sim.url(), "--qq", c.qq,
                                     "--save-location", dir.path() + "/"};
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
