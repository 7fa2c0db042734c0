#include "video/media_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "media_bytes.h"
#include "support/app_fixture.h"
#include "support/read_file_bytes.h"
#include "support/wait_for.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

size_t RequestsFor(const SimServer& sim, const std::string& path) {
  size_t n = 0;
  for (const auto& line : sim.RequestLog()) n += line.find(path) != std::string::npos;
  return n;
}

class MediaCacheTest : public ::testing::Test {
 protected:
  TempDir temp;
  fs::path folder() const { return fs::path(temp.path()) / "cache" / "media"; }
  std::string gbkFolder() const { return gbk::fromUtf8(folder().string()) + "/"; }
};

TEST_F(MediaCacheTest, StoresTheServedBytesOncePerAddress) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  const std::string mp4 = "/media/video/10001/1004/1.mp4";
  {
    video::MediaCache cache(gbkFolder());
    // A player asks for one file many times; the fragment never reaches the server.
    cache.Capture(sim.url() + mp4);
    cache.Capture(sim.url() + mp4 + "#t=10");
    ASSERT_TRUE(WaitFor([&] { return cache.InFlight() == 0; }));
    cache.Capture(sim.url() + mp4);
    // Two files of one name: the second takes the next copy number.
    cache.Capture(sim.url() + "/media/video/10001/1003/0.flv");
    ASSERT_TRUE(WaitFor([&] { return cache.InFlight() == 0; }));
    cache.Capture(sim.url() + "/media/video/10001/1004/0.flv");
    ASSERT_TRUE(WaitFor([&] { return cache.InFlight() == 0; }));
  }

  EXPECT_EQ(FilesIn(folder()), (std::vector<std::string>{"0[1].flv", "0[2].flv", "1[1].mp4"}));
  EXPECT_EQ(ReadFileBytes(folder() / "1[1].mp4"), qzsim::media_bytes(mp4, 250000));
  EXPECT_EQ(ReadFileBytes(folder() / "0[1].flv"), qzsim::media_bytes("/media/video/10001/1003/0.flv", 200000));
  EXPECT_EQ(ReadFileBytes(folder() / "0[2].flv"), qzsim::media_bytes("/media/video/10001/1004/0.flv", 150000));
  EXPECT_EQ(RequestsFor(sim, mp4), 1u);
}

TEST_F(MediaCacheTest, FailedTransferLeavesNothingAndMayBeRetried) {
  const std::string flv = "/media/video/10001/1003/0.flv";
  for (const std::string mode : {"status:404", "reset-mid", "short"}) {
    SCOPED_TRACE(mode);
    fs::remove_all(folder());
    SimServer sim({"--fault", "1003/0\\.flv=" + mode + "*1"});
    video::MediaCache cache(gbkFolder());
    cache.Capture(sim.url() + flv);
    ASSERT_TRUE(WaitFor([&] { return cache.InFlight() == 0; }));
    EXPECT_EQ(FilesIn(folder()), std::vector<std::string>{});  // no half file, no temporary left
    cache.Capture(sim.url() + flv);
    ASSERT_TRUE(WaitFor([&] { return cache.InFlight() == 0; }));
    EXPECT_EQ(FilesIn(folder()), std::vector<std::string>{"0[1].flv"});
    EXPECT_EQ(ReadFileBytes(folder() / "0[1].flv"), qzsim::media_bytes(flv, 200000));
  }
}

TEST_F(MediaCacheTest, ClosingEndsTheTransfersInFlightAndLeavesNoFile) {
  // A long video at about 1000 bytes a second: never slow enough to count as
  // stalled, so only the closing can end it before the service gives up (60 s).
  const std::string flv = "/media/video/10001/1003/0.flv";
  SimServer sim({"--fault", "1003/0\\.flv=drip:1"});
  auto cache = std::make_unique<video::MediaCache>(gbkFolder());
  sim.ResetLog();
  cache->Capture(sim.url() + flv);
  ASSERT_TRUE(WaitFor([&] { return RequestsFor(sim, flv) == 1; }));
  ASSERT_EQ(cache->InFlight(), 1);

  auto closed = std::async(std::launch::async, [&cache] { cache.reset(); });
  // A bound against a hang, far above the second a cancelled transfer takes.
  EXPECT_EQ(closed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  closed.wait();
  EXPECT_EQ(FilesIn(folder()), std::vector<std::string>{});  // the temporary file went with the transfer
}

TEST_F(MediaCacheTest, PausedCacheRequestsNothingUntilResumed) {
  SimServer sim;
  const std::string flv = "/media/video/10001/1003/0.flv";
  video::MediaCache cache(gbkFolder(), /*paused=*/true);
  sim.ResetLog();
  cache.Capture(sim.url() + flv);
  EXPECT_EQ(cache.InFlight(), 0);
  EXPECT_EQ(RequestsFor(sim, flv), 0u);
  EXPECT_FALSE(fs::exists(folder()));
  cache.Resume();
  ASSERT_TRUE(WaitFor([&] { return fs::exists(folder() / "0[1].flv"); }));
  EXPECT_EQ(RequestsFor(sim, flv), 1u);
}

}  // namespace
}  // namespace qz::test
