// A service that never runs out: listings with new records on every page, or
// the first page for any offset; a comment count of two thousand million with
// a comment on every page; photos that decode to a gibibyte each; a service
// that accepts and never answers. Every run must end, within a bound on the
// requests it makes, the memory it takes and the disk it fills.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "album/download_photos.h"
#include "album/list_albums.h"
#include "blog/comment_block.h"
#include "blog/title_pages.h"
#include "bounded_run.h"
#include "support/app_fixture.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

// The requests of `log` whose path and query match `pattern`.
size_t Requests(const std::vector<std::string>& log, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::string& target) { return std::regex_search(target, re); }));
}

// The largest resident size, in MiB, of the children waited for so far.
long PeakChildMib() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss / 1024;
}

// A run of the command line takes far less than this, however long the
// listing it is given; without the caps it grows by megabytes a second.
constexpr long kMemoryMarkMib = 400;

TEST(EndlessService, ListingsEndWithinABoundOfRequestsAndMemory) {
  const int lookahead = 2 * HttpOptions().connections;  // requests sent ahead of their turn
  struct Case {
    const char* name;
    const char* qq;
    std::string fault;
    std::vector<std::string> actions;
    std::string counted;  // the requests that must stay within `most`
    size_t most;
    const char* notice;  // the first notice, a regular expression
    int status = 0;      // a list cut by the page bound is a loss
  } cases[] = {
      {"titlesWithoutEnd",
       "10001",
       "blog_output_titlelist=endless",
       {"list-blog"},
       "titlelist",
       static_cast<size_t>(blog::kMaxTitlePages),
       "提示: 该QQ总共有日志 150000 篇\\\\r\\\\n其中 1 页日志列表没有读到",
       1},
      {"titlesIgnoringTheOffset",
       "20016",
       "blog_output_titlelist=stuck",
       {"list-blog"},
       "titlelist",
       2,
       "提示: 该QQ总共有日志 15 篇"},
      {"commentsWithoutEnd",
       "10001",
       "blogid=1002(&|$)=endless",
       {"--comments", "list-blog", "download-blog"},
       "blog_get_data.*blogid=1002",
       static_cast<size_t>(blog::kMaxCommentPages + lookahead),
       "提示: 该QQ总共有日志 6 篇[\\s\\S]*其中 1 个文件下载失败",
       1},
      {"commentsIgnoringTheOffset",
       "10001",
       "blog_get_data.*blogid=1002(&|$)=stuck",
       {"--comments", "list-blog", "download-blog"},
       "blog_get_data.*blogid=1002",
       static_cast<size_t>(2 + lookahead),
       "提示: 该QQ总共有日志 6 篇"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimServer sim({"--fault", c.fault});
    ASSERT_TRUE(sim.running());
    TempDir dir;
    std::vector<std::string> argv = {QZDL_CLI_BINARY,   "--service",     sim.url(), "--qq", c.qq,
                                     "--save-location", dir.path() + "/"};
    argv.insert(argv.end(), c.actions.begin(), c.actions.end());
    const BoundedRun run = RunProgramBounded(argv, dir.path(), 300);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(std::regex_search(run.out, std::regex(c.notice))) << run.out.substr(0, 300);
    const size_t made = Requests(sim.RequestLog(), c.counted);
    EXPECT_LE(made, c.most);
    EXPECT_GE(made, 1u);
    EXPECT_LT(PeakChildMib(), kMemoryMarkMib);
  }
}

// The download root's files, in bytes.
uintmax_t TreeBytes(const std::string& root) {
  uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

TEST(EndlessService, GzipBombPhotosStayUnderADiskMark) {
  // Seven photos, each answered by 1 MiB on the wire that decodes to 1 GiB.
  SimServer sim({"--fault", "^/media/photo/=gzip-bomb:1024"});
  ASSERT_TRUE(sim.running());
  TempDir dir;
  const BoundedRun run = RunProgramBounded({QZDL_CLI_BINARY, "--service", sim.url(), "--qq", "10001", "--save-location",
                                            dir.path() + "/", "list-albums", "download-photos"},
                                           dir.path(), 300);
  ASSERT_TRUE(run.ended);
  EXPECT_NE(run.out.find("其中 7 张相片下载失败"), std::string::npos) << run.out;
  // Under what the encoded answers themselves take, let alone what they decode to.
  EXPECT_LT(TreeBytes(dir.path() + "/10001"), uintmax_t{1} << 20);
}

TEST(EndlessService, ASilentServiceIsGivenUpOncePerAction) {
  // Every photo is answered by silence: each transfer costs the stall
  // time-out. The tries of all photos would be 7 x 3 requests, one try after
  // the other; once the service is taken for gone the rest fail at once.
  SimServer sim({"--fault", "^/media/photo/=silent"});
  ASSERT_TRUE(sim.running());
  TempDir dir;
  HttpOptions options;
  options.stallSeconds = 2;
  options.connectTimeoutMs = 5000;
  AppFixture f(sim, options);
  f.view.SetQQ("10001");
  f.view.SetSaveLocation(dir.path() + "/");
  album::ListAlbums(f.app);
  sim.ResetLog();
  album::DownloadPhotos(f.app);
  const size_t made = Requests(sim.RequestLog(), "^/media/photo/");
  EXPECT_GE(made, 7u);
  EXPECT_LE(made, 7u + 1u);
  ASSERT_FALSE(f.view.notices.empty());
  EXPECT_NE(f.view.notices.back().find("其中 7 张相片下载失败"), std::string::npos) << f.view.notices.back();
}

}  // namespace
}  // namespace qz::test
