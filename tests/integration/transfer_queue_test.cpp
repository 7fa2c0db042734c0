/*
 * Tests TransferQueue over HttpClient against the simulated service. Each test builds a queue from
 * a list of transfers or from a generator called by index, then takes results by index. A transfer
 * with an empty second member keeps its body in memory, and one with a path streams it to that
 * file. The `requested`, `complete` and `status` fields tell a transfer never sent apart from one
 * cut short or answered with an error. The last test checks that the client fetches only web
 * protocols, both directly and through a queue.
 */
#include "web/transfer_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "media_bytes.h"
#include "media_paths.h"
#include "support/app_fixture.h"
#include "support/sim_server.h"
#include "support/read_file_bytes.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

// Photos of the first generated album of the benchmark account: 100 of 20000 bytes.
std::string PhotoPath(size_t i) { return qzsim::album_photo_path("40001", "gen1", i); }

// Runs with 1 and with 8 connections, so results must come back by position whether transfers run
// one by one or overlap.
TEST(TransferQueue, ResultsComeInOrderWithTheServedBytes) {
  SimServer sim;
  for (int connections : {1, 8}) {
    SCOPED_TRACE(connections);
    HttpClient http(Connections(connections));
    std::vector<Transfer> transfers;
    // An empty destination keeps the body in memory, which is why `r.body` is compared below.
    for (size_t i = 0; i < 20; ++i) transfers.push_back({sim.url() + PhotoPath(i), {}});
    TransferQueue queue(http, transfers);
    for (size_t i = 0; i < 20; ++i) {
      const HttpResult r = queue.Take(i);
      EXPECT_TRUE(r.requested);
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(r.body, qzsim::media_bytes(PhotoPath(i), 20000)) << i;
    }
  }
}

// With one connection nothing is fetched ahead: after each Take(i) the log holds exactly i+1
// requests, the newest for photo i.
TEST(TransferQueue, OneConnectionStartsEachTransferOnlyWhenTaken) {
  SimServer sim;
  HttpClient http(Connections(1));
  std::vector<Transfer> transfers;
  for (size_t i = 0; i < 3; ++i) transfers.push_back({sim.url() + PhotoPath(i), {}});
  TransferQueue queue(http, transfers);
  // Resetting after construction makes the counts cover only requests made while taking; a request
  // the constructor sent ahead would leave the log one short.
  sim.ResetLog();
  for (size_t i = 0; i < 3; ++i) {
    queue.Take(i);
    const auto log = sim.RequestLog();
    ASSERT_EQ(log.size(), i + 1);
    EXPECT_EQ(log.back(), PhotoPath(i));
  }
}

TEST(TransferQueue, FileTransfersStreamToDiskAndFailuresAreReported) {
  // Photo 1 is cut short and photo 2 answered 404; photo 3 is queued but never taken.
  SimServer sim({"--fault", "gen1/1\\.jpg=short", "--fault", "gen1/2\\.jpg=status:404"});
  TempDir dir;
  HttpClient http;
  std::vector<Transfer> transfers;
  for (size_t i = 0; i < 3; ++i) transfers.push_back({sim.url() + PhotoPath(i), dir.path() + "/" + std::to_string(i)});
  transfers.push_back({sim.url() + PhotoPath(3), dir.path() + "/untaken"});
  {
    // The queue lives in this block, so it is destroyed before the check that the untaken transfer
    // left no file.
    TransferQueue queue(http, transfers);
    const HttpResult ok = queue.Take(0);
    EXPECT_TRUE(ok.complete);
    // A transfer to a file leaves the body empty; its bytes are read back from disk.
    EXPECT_TRUE(ok.body.empty());
    EXPECT_EQ(ReadFileBytes(dir.path() + "/0"), qzsim::media_bytes(PhotoPath(0), 20000));
    const HttpResult cut = queue.Take(1);
    EXPECT_TRUE(cut.requested);
    EXPECT_FALSE(cut.complete);  // the body stopped short of its announced length
    const HttpResult missing = queue.Take(2);
    // A 404 still counts as complete: `complete` means the whole answer arrived, and the status
    // says what it was.
    EXPECT_TRUE(missing.complete);
    EXPECT_EQ(missing.status, 404);
  }
  // A transfer nobody took leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/untaken"));
}

// A 1000-byte cap against a 20000-byte photo: the result is incomplete and the body is empty, not
// cut to 1000 bytes.
TEST(TransferQueue, BodiesPastTheCapFailInsteadOfGrowing) {
  SimServer sim;
  HttpOptions options;
  options.maxBodyBytes = 1000;
  HttpClient http(options);
  TransferQueue queue(http, {{sim.url() + PhotoPath(0), {}}});
  const HttpResult r = queue.Take(0);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.body.empty());
}

TEST(TransferQueue, RefusedConnectionsEndEveryTransfer) {
  HttpClient http;
  // Connections to port 9 on loopback are expected to be refused; each transfer must still end,
  // with status 0, and the second is not held up by the first.
  TransferQueue queue(http, {{"http://127.0.0.1:9/a", {}}, {"http://127.0.0.1:9/b", {}}});
  for (size_t i = 0; i < 2; ++i) {
    const HttpResult r = queue.Take(i);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.status, 0);
  }
}

// A run of transfers made only when about to start: a walk that stops early
// costs the transfers in flight, not the whole run.
TEST(TransferQueue, TransfersAreMadeOnlyWhenAboutToStart) {
  SimServer sim;
  for (int connections : {1, 8}) {
    SCOPED_TRACE(connections);
    HttpClient http(Connections(connections));
    size_t made = 0;
    sim.ResetLog();
    {
      // The generator form claims a billion transfers but makes each one only when it is about to
      // start; `made` counts the calls.
      TransferQueue queue(http, 1000000000, [&](size_t i) {
        ++made;
        return Transfer{sim.url() + PhotoPath(i % 100), {}};
      });
      EXPECT_EQ(queue.size(), 1000000000u);
      for (size_t i = 0; i < 3; ++i) EXPECT_EQ(queue.Take(i).body, qzsim::media_bytes(PhotoPath(i), 20000));
    }
    // Three taken plus at most two per connection made ahead: 8 connections allow 3 + 16 = 19 and
    // one connection allows exactly 3.
    const size_t bound = 3 + (connections == 1 ? 0 : 2 * static_cast<size_t>(connections));
    EXPECT_LE(made, bound);
    // A transfer can be requested only after it is made, so requests never exceed `made`.
    EXPECT_LE(sim.RequestLog().size(), made);
  }
}

// A queue walked inside another's walk shares the client's connections: the
// results of both arrive, each in its own queue and order, whichever
// transfer finishes first.
TEST(TransferQueue, QueuesInsideAnotherKeepTheirOwnResults) {
  // Photo 0 is slowed by a latency fault, so inner transfers can finish before the outer one they
  // follow.
  SimServer sim({"--fault", "gen1/0\\.jpg=latency:300"});
  HttpClient http(Connections(4));
  std::vector<Transfer> outer;
  for (size_t i = 0; i < 6; ++i) outer.push_back({sim.url() + PhotoPath(i), {}});
  TransferQueue queue(http, outer);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(queue.Take(i).body, qzsim::media_bytes(PhotoPath(i), 20000)) << i;
    // The inner photos are 50 + 3i + k, for example 65 for i = 5 and k = 0, and never overlap the
    // outer photos 0 to 5.
    TransferQueue inner(http, 3, [&](size_t k) { return Transfer{sim.url() + PhotoPath(50 + 3 * i + k), {}}; });
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ(inner.Take(k).body, qzsim::media_bytes(PhotoPath(50 + 3 * i + k), 20000)) << i << "/" << k;
  }
}

// Skipped transfers are dropped with their files; a file that cannot be made
// means no request at all.
TEST(TransferQueue, SkippedTransfersLeaveNoFileAndUnwritableOnesAskNothing) {
  SimServer sim;
  TempDir dir;
  HttpClient http;
  std::vector<Transfer> transfers;
  for (size_t i = 0; i < 4; ++i) transfers.push_back({sim.url() + PhotoPath(i), dir.path() + "/" + std::to_string(i)});
  // The folder `missing` does not exist, so this file cannot be created.
  transfers.push_back({sim.url() + PhotoPath(4), dir.path() + "/missing/4"});
  TransferQueue queue(http, transfers);
  // Taking index 2 first skips 0 and 1, and the checks below expect neither of their files to
  // exist.
  EXPECT_TRUE(queue.Take(2).complete);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/0"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/1"));
  EXPECT_EQ(ReadFileBytes(dir.path() + "/2"), qzsim::media_bytes(PhotoPath(2), 20000));
  EXPECT_TRUE(queue.Take(3).complete);
  sim.ResetLog();
  // An unwritable destination must give `requested` false, with nothing sent to the server.
  const HttpResult unwritable = queue.Take(4);
  EXPECT_FALSE(unwritable.requested);
  EXPECT_TRUE(sim.RequestLog().empty());
  EXPECT_FALSE(queue.Take(1).requested);  // taken out of order: nothing
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// file, ftp and dict addresses must neither complete nor return a body, and the same holds for a
// file address taken through a queue.
TEST(HttpClient, OnlyWebProtocolsAreFetched) {
  TempDir dir;
  const std::string secret = dir.path() + "/secret";
  // A real local file, so a file address that was fetched would have text to return.
  std::ofstream(secret) << "local file";
  HttpClient http;
  for (const std::string& url :
       std::vector<std::string>{"file://" + secret, "ftp://127.0.0.1:9/x", "dict://127.0.0.1:9/x"}) {
    const HttpResult r = http.Get(url);
    EXPECT_FALSE(r.complete) << url;
    EXPECT_TRUE(r.body.empty()) << url;
  }
  TransferQueue queue(http, {{"file://" + secret, {}}});
  EXPECT_TRUE(queue.Take(0).body.empty());
}

}  // namespace
}  // namespace qz::test
