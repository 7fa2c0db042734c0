// Re-runs over a download folder that keeps a record of what it holds: a
// re-run of an unchanged account fetches no picture or photo and leaves the
// tree a full run gives; --full fetches them all again; --retry-failed fetches
// exactly those whose last try failed. Through qzdl-cli, as a user runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "blog_download_fixture.h"
#include "platform/host_path.h"
#include "support/app_fixture.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEverything = {"list-blog", "download-blog", "list-albums", "download-photos"};

class RerunRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.running());
    sim.ClearFaults();
  }

  // Runs qzdl-cli over `folder` (the save location) with `options` before
  // the actions; returns the exit status and leaves the service's log of
  // the run's requests in `media` (pictures and photos only).
  int Run(const TempDir& folder, std::vector<std::string> options = {}) {
    sim.ResetLog();
    std::vector<std::string> argv = {QZDL_CLI_BINARY, "--service",       sim.url(),          "--qq",
                                     "10001",         "--save-location", folder.path() + "/"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), kEverything.begin(), kEverything.end());
    int status = -1;
    RunProgram(argv, status);
    media.clear();
    for (const std::string& request : sim.RequestLog())
      if (request.rfind("/media/blog/", 0) == 0 || request.rfind("/media/photo/", 0) == 0) media.insert(request);
    return status;
  }
  static std::string Root(const TempDir& folder) { return folder.path() + "/10001"; }

  SimServer sim;
  std::set<std::string> media;
};

TEST_F(RerunRecordTest, AnUnchangedAccountIsFetchedWithoutItsMedia) {
  TempDir first, full;
  ASSERT_EQ(Run(full), 0);
  const std::set<std::string> everyFile = media;
  ASSERT_GT(everyFile.size(), 5u) << "the account has pictures and photos";
  ASSERT_EQ(Run(first), 0);
  EXPECT_EQ(media, everyFile);
  EXPECT_TRUE(fs::is_regular_file(host::PathFromUtf8(Root(first) + "/.qzdl/record.sqlite")));

  ASSERT_EQ(Run(first), 0);
  EXPECT_TRUE(media.empty()) << media.size() << " pictures or photos fetched again, first " << *media.begin();
  EXPECT_EQ(DifferingFiles(Root(first), Root(full)), std::vector<std::string>{});

  // A picture cut short by hand is no longer trusted: fetched again, alone.
  std::string picture;
  for (const std::string& file : FilesBelow(Root(first)))
    if (file.ends_with(".jpg") && file.find('/') != std::string::npos) picture = file;
  ASSERT_FALSE(picture.empty());
  fs::resize_file(host::PathFromUtf8(Root(first) + "/" + picture), 10);
  ASSERT_EQ(Run(first), 0);
  EXPECT_EQ(media.size(), 1u);
  EXPECT_EQ(DifferingFiles(Root(first), Root(full)), std::vector<std::string>{});

  ASSERT_EQ(Run(first, {"--full"}), 0);
  EXPECT_EQ(media, everyFile);
  EXPECT_EQ(DifferingFiles(Root(first), Root(full)), std::vector<std::string>{});
}

TEST_F(RerunRecordTest, RetryFailedFetchesExactlyWhatFailed) {
  TempDir folder, full;
  ASSERT_EQ(Run(full), 0);
  const std::set<std::string> everyFile = media;
  // The three pictures of one post and one photo fail.
  sim.AddFault("^/media/blog/10001/1002/=status:500");
  sim.AddFault("^/media/photo/10001/[^/]+/0\\.jpg=reset-before");
  EXPECT_EQ(Run(folder), 1);
  sim.ClearFaults();
  std::set<std::string> failed;
  for (const std::string& request : everyFile)
    if (request.rfind("/media/blog/10001/1002/", 0) == 0 ||
        (request.rfind("/media/photo/10001/", 0) == 0 && request.ends_with("/0.jpg")))
      failed.insert(request);
  ASSERT_GE(failed.size(), 4u);

  ASSERT_EQ(Run(folder, {"--retry-failed"}), 0);
  EXPECT_EQ(media, failed);
  EXPECT_EQ(DifferingFiles(Root(folder), Root(full)), std::vector<std::string>{});
  // Nothing is left failed: a second retry fetches nothing.
  ASSERT_EQ(Run(folder, {"--retry-failed"}), 0);
  EXPECT_TRUE(media.empty());

  // The two options exclude each other.
  std::vector<std::string> argv = {QZDL_CLI_BINARY, "--full", "--retry-failed", "list-blog"};
  int status = -1;
  RunProgram(argv, status);
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace qz::test
