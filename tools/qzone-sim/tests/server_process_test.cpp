#include "sim_test.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "support/child_process.h"
#include "support/read_file_bytes.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace qzsim::testing {
namespace {

using namespace std::chrono_literals;

// Generous bound for conditions that a working server meets at once.
constexpr auto kPatience = 20s;

TEST(ServerProcessTest, PrintsTheListeningLineAndWritesThePortFile) {
  SimProcess sim;
  EXPECT_EQ(sim.output(), "listening on http://127.0.0.1:" + std::to_string(sim.port()) + "\n");
  EXPECT_EQ(http_get(sim.base_url() + "/").status, 200);
  EXPECT_EQ(sim.stop(), 0);
}

TEST(ServerProcessTest, BadUsageEndsWithStatusTwo) {
  const std::string accounts = fixtures_dir() + "/accounts";
  struct Case {
    std::vector<std::string> args;
    std::string message;  // part of what standard error must say
  };
  const Case cases[] = {
      {{}, "--accounts"},
      {{"--accounts", "/no/such/folder"}, "/no/such/folder"},
      {{"--accounts", accounts, "--fault", "x=bogus"}, "bogus"},
      {{"--accounts", accounts, "--port", "70000"}, "--port"},
      {{"--accounts", accounts, "--accounts", accounts + "/demo.json"}, "10001"},
      {{"--accounts", accounts, "--frobnicate", "1"}, "--frobnicate"},
  };
  for (const Case &c : cases) {
    const SimExit e = run_sim_to_exit(c.args);
    EXPECT_EQ(e.status, 2) << c.message;
    EXPECT_NE(e.error_output.find(c.message), std::string::npos) << e.error_output;
  }
  EXPECT_EQ(run_sim_to_exit({"--help"}).status, 0);
}

TEST(ServerProcessTest, VersionPageSendsItsTextInGbk) {
  SimProcess sim({"--version", "３．３"});
  EXPECT_EQ(http_get(sim.base_url() + "/updata.html").body, "\xA3\xB3\xA3\xAE\xA3\xB3");
  for (const std::string text : {"3.3\n<br>", "３．２", "", "3.2000002"}) {
    ASSERT_EQ(http_get(sim.base_url() + "/__sim/version?v=" + url_encode(text)).status, 200);
    EXPECT_EQ(http_get(sim.base_url() + "/updata.html").body, gbk(text));
  }
}

TEST(ServerProcessTest, FaultsFromTheCommandLineApply) {
  SimProcess sim({"--fault", "tongji=status:500*1", "--fault", "msgrd=empty"});
  EXPECT_EQ(http_get(sim.base_url() + "/tongji.html").status, 500);
  EXPECT_EQ(http_get(sim.base_url() + "/tongji.html").status, 200);
  EXPECT_TRUE(http_get(sim.base_url() + "/msgrd").body.empty());
}

// Each client, on its first piece of a large answer, stops reading until every client
// has had its first piece, then reads to the end. A server that served fewer
// connections at once would leave the later clients waiting until it gave up on a
// stalled early one, cutting that transfer short.
TEST(ServerProcessTest, ParallelConnectionsAreServedAtTheSameTime) {
  SimProcess sim({"--fault", "media=huge:16"});
  constexpr int kClients = 8;
  std::mutex mutex;
  std::condition_variable cv;
  int started = 0;
  std::vector<int> all_met(kClients, 0);
  std::vector<HttpResult> results(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      bool first = true;
      HttpOptions options;
      options.on_piece = [&, i](const std::string &) {
        if (!first) return true;
        first = false;
        std::unique_lock lock(mutex);
        ++started;
        cv.notify_all();
        all_met[i] = cv.wait_for(lock, kPatience, [&] { return started >= kClients; });
        return true;
      };
      results[i] = http_get(sim.base_url() + "/media/photo/40002/gen1/" + std::to_string(i) + ".jpg", options);
    });
  }
  for (std::thread &t : clients) t.join();
  for (int i = 0; i < kClients; ++i) {
    EXPECT_TRUE(all_met[i]) << "client " << i;
    EXPECT_EQ(results[i].code, CURLE_OK) << "client " << i;
    EXPECT_EQ(results[i].body.size(), 16u * 1024 * 1024) << "client " << i;
  }
  EXPECT_EQ(sim.stop(), 0);
}

TEST(ServerProcessTest, StopsWithStatusZeroWhileAnAnswerDrips) {
  SimProcess sim({"--fault", "tongji=drip:1000"});
  std::mutex mutex;
  std::condition_variable cv;
  bool first_byte = false;
  std::thread client([&] {
    HttpOptions options;
    options.on_piece = [&](const std::string &) {
      std::lock_guard lock(mutex);
      first_byte = true;
      cv.notify_all();
      return true;
    };
    http_get(sim.base_url() + "/tongji.html", options);
  });
  {
    std::unique_lock lock(mutex);
    EXPECT_TRUE(cv.wait_for(lock, kPatience, [&] { return first_byte; }));
  }
  // A server that waited for the drip to end would outlast the stop's patience.
  EXPECT_EQ(sim.stop(), 0);
  client.join();
}

// Accounts given besides the fixtures, with the overrides the schema allows.
TEST(ServerProcessTest, AccountOverridesShapeThePages) {
  const qz::test::TempDir dir("qzone-sim-accounts");
  const auto file = std::filesystem::path(dir.path()) / "overrides.json";
  std::ofstream(file) << R"({"qq": "50001", "nickname": "覆盖",
    "posts": [
      {"id": "1", "title": "原文", "raw_article": "<html>RAW {host} 原样</html>"},
      {"id": "2", "title": "计数", "replynum": "abc", "comments": [{}],
       "body": "<p>{pic:0}</p><p>{pic:5}</p><p>{ {pic:0}</p>",
       "pictures": [{"bytes": 10, "url": "http://{host}/media/blog/50001/3/0.jpg"}]},
      {"id": "3", "pictures": [{"bytes": 77}]}],
    "albums": [{"id": "x", "name": "封面", "cover": "http://{host}/c.jpg", "total": 99,
      "photos": [{"name": "p", "uploadtime": "t", "bytes": 5, "url": "http://elsewhere.example/p.jpg"}]}]})";
  SimProcess sim({"--accounts", file.string()});
  const std::string host = "127.0.0.1:" + std::to_string(sim.port());
  const std::string base = "http://" + host;

  EXPECT_EQ(http_get(base + article_target("50001", "1")).body, gbk("<html>RAW " + host + " 原样</html>"));
  const std::string article = http_get(base + article_target("50001", "2")).body;
  EXPECT_NE(article.find("\"replynum\":abc,\n\"category\""), std::string::npos);
  EXPECT_NE(article.find("<p><img src=\"" + base + "/media/blog/50001/3/0.jpg\" style="), std::string::npos);
  EXPECT_NE(article.find("<p>{pic:5}</p>"), std::string::npos);
  EXPECT_NE(article.find("<p>{ <img src=\"" + base + "/media/blog/50001/3/0.jpg\" style="), std::string::npos);
  EXPECT_EQ(http_get(base + comment_target("50001", "2", 0)).body,
            R"({"data":{"replylist":[{"replyid":1,"uin":0,"nick":"","time":"","content":"","ismy":0}]}})");
  EXPECT_EQ(http_get(base + "/media/blog/50001/3/0.jpg").body.size(), 77u);
  const std::string albums = http_get(base + album_list_target("50001")).body;
  EXPECT_NE(albums.find("<pre><![CDATA[" + base + "/c.jpg ]]></pre><total>99</total>"), std::string::npos);
  EXPECT_NE(http_get(base + photo_list_target("50001", "x")).body.find("http://elsewhere.example/p.jpg ]]>"),
            std::string::npos);
  // The fixtures are still there beside it.
  EXPECT_EQ(records(http_get(base + album_list_target("10001")).body, "<id>(.*?)</total>").size(), 3u);
}

// A test that dies without its destructors (a crash, a kill at its time-out)
// takes its server with it, and the server never held the test's descriptors:
// a server left behind would hold ctest's output pipe open for ever.
TEST(ServerProcessTest, TheServerEndsWithTheTestThatStartedIt) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    // The "test": it holds the pipe's writing end as a descriptor of its own.
    close(pipe_fds[0]);
    SimProcess sim;
    const std::string said = std::to_string(sim.pid()) + " " + sim.work_dir();
    _exit(write(pipe_fds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(pipe_fds[1]);
  fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
  int status = -1;
  ASSERT_TRUE(qz::test::WaitChildFor(test, 60, status));
  ASSERT_EQ(status, 0) << "the server did not start";

  // The pipe reaches its end once nobody holds it: the server never had it.
  std::string said;
  ASSERT_TRUE(qz::test::WaitFor([&] {
    char buf[512];
    const ssize_t n = read(pipe_fds[0], buf, sizeof buf);
    if (n > 0) said.append(buf, static_cast<std::size_t>(n));
    return n == 0;
  })) << "the server holds the test's descriptors";
  close(pipe_fds[0]);
  std::istringstream fields(said);
  pid_t server = -1;
  std::string work_dir;
  fields >> server >> work_dir;
  ASSERT_GT(server, 0) << said;
  // It ends with the test: gone, or a zombie waiting for whoever adopted it.
  EXPECT_TRUE(qz::test::WaitFor([&] {
    const std::string stat = qz::test::ReadFileBytes("/proc/" + std::to_string(server) + "/stat");
    const std::size_t name_end = stat.rfind(')');
    return stat.empty() || (name_end != std::string::npos && stat.compare(name_end, 4, ") Z ") == 0);
  })) << "qzone-sim "
      << server << " outlived the test that started it";
  std::filesystem::remove_all(work_dir);
}

using ControlTest = SimTest;

TEST_F(ControlTest, RequestLogListsTargetsInOrderWithoutControlCalls) {
  const std::vector<std::string> targets = {comment_target("10001", "1002", 0), comment_target("10001", "1002", 15),
                                            "/media/blog/10001/1001/0.jpg?x=a%20b", "/updata.html"};
  add_fault("updata=reset-before");
  for (const std::string &t : targets) get(t);
  std::string expected;
  for (const std::string &t : targets) expected += t + "\n";
  EXPECT_EQ(get("/__sim/requests").body, expected);
  ASSERT_EQ(get("/__sim/reset-log").status, 200);
  EXPECT_EQ(get("/__sim/requests").body, "");
  EXPECT_EQ(get("/__sim/nothing").status, 404);
}

TEST_F(ControlTest, DefaultVersionIsThreePointTwo) { EXPECT_EQ(get("/updata.html").body, "3.2"); }

}  // namespace
}  // namespace qzsim::testing
