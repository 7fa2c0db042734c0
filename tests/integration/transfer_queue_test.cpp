#include "web/transfer_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "media_bytes.h"
#include "media_paths.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

// Photos of the first generated album of the benchmark account: 100 of 20000 bytes.
std::string PhotoPath(size_t i) { return qzsim::album_photo_path("40001", "gen1", i); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TransferQueue, ResultsComeInOrderWithTheServedBytes) {
  SimServer sim;
  for (int connections : {1, 8}) {
    SCOPED_TRACE(connections);
    HttpOptions options;
    options.connections = connections;
    HttpClient http(options);
    std::vector<Transfer> transfers;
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

TEST(TransferQueue, OneConnectionStartsEachTransferOnlyWhenTaken) {
  SimServer sim;
  HttpOptions options;
  options.connections = 1;
  HttpClient http(options);
  std::vector<Transfer> transfers;
  for (size_t i = 0; i < 3; ++i) transfers.push_back({sim.url() + PhotoPath(i), {}});
  TransferQueue queue(http, transfers);
  sim.ResetLog();
  for (size_t i = 0; i < 3; ++i) {
    queue.Take(i);
    const auto log = sim.RequestLog();
    ASSERT_EQ(log.size(), i + 1);
    EXPECT_EQ(log.back(), PhotoPath(i));
  }
}

TEST(TransferQueue, FileTransfersStreamToDiskAndFailuresAreReported) {
  SimServer sim({"--fault", "gen1/1\\.jpg=short", "--fault", "gen1/2\\.jpg=status:404"});
  TempDir dir;
  HttpClient http;
  std::vector<Transfer> transfers;
  for (size_t i = 0; i < 3; ++i) transfers.push_back({sim.url() + PhotoPath(i), dir.path() + "/" + std::to_string(i)});
  transfers.push_back({sim.url() + PhotoPath(3), dir.path() + "/untaken"});
  {
    TransferQueue queue(http, transfers);
    const HttpResult ok = queue.Take(0);
    EXPECT_TRUE(ok.complete);
    EXPECT_TRUE(ok.body.empty());
    EXPECT_EQ(ReadAll(dir.path() + "/0"), qzsim::media_bytes(PhotoPath(0), 20000));
    const HttpResult cut = queue.Take(1);
    EXPECT_TRUE(cut.requested);
    EXPECT_FALSE(cut.complete);  // the body stopped short of its announced length
    const HttpResult missing = queue.Take(2);
    EXPECT_TRUE(missing.complete);
    EXPECT_EQ(missing.status, 404);
  }
  // A transfer nobody took leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/untaken"));
}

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
  TransferQueue queue(http, {{"http://127.0.0.1:9/a", {}}, {"http://127.0.0.1:9/b", {}}});
  for (size_t i = 0; i < 2; ++i) {
    const HttpResult r = queue.Take(i);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

TEST(HttpClient, OnlyWebProtocolsAreFetched) {
  TempDir dir;
  const std::string secret = dir.path() + "/secret";
  std::ofstream(secret) << "local file";
  HttpClient http;
  for (const std::string& url : std::vector<std::string>{"file://" + secret, "ftp://127.0.0.1:9/x", "dict://127.0.0.1:9/x"}) {
    const HttpResult r = http.Get(url);
    EXPECT_FALSE(r.complete) << url;
    EXPECT_TRUE(r.body.empty()) << url;
  }
  TransferQueue queue(http, {{"file://" + secret, {}}});
  EXPECT_TRUE(queue.Take(0).body.empty());
}

}  // namespace
}  // namespace qz::test
