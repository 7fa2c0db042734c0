// Transfers that never stall and never end in reasonable time: a picture or
// photo that trickles in at 600 bytes a second, above the stall limit. Each
// transfer has a time bound (--transfer-seconds, QZDL_TRANSFER_SECONDS, and
// the announced size at 8 KiB a second); here it is 2 s, so every such
// transfer ends as a failed one: counted as not saved, the run going on to
// its completion notice and exit status 1. A transfer at full speed under
// the same bound is saved, and a good file of an earlier run stays as it was
// when the re-run's transfer runs out of time. No case measures a time: the
// bounded run only catches a run that does not end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "fault_run.h"
#include "support/sim_server.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShortBound = {"--transfer-seconds", "2"};

// From nothing: the trickled files count as failed, the run ends, and a
// clean run afterwards brings the whole tree.
class TrickleFromNothing : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TrickleFromNothing, EndsAtTheBoundWithTheFilesCountedAsNotSaved) {
  const FaultCase& c = GetParam();
  CheckFaultCase(c.chain, c.endpoint, c.mode, CliRunner(kShortBound));
}

INSTANTIATE_TEST_SUITE_P(Files, TrickleFromNothing,
                         ::testing::ValuesIn(FaultCases(CommandLineChains(), {TrickleMode()},
                                                        [](const Endpoint& endpoint, const FaultMode&) {
                                                          return endpoint.streamed;
                                                        })),
                         [](const auto& info) { return FaultCaseName(info.param); });

// A re-run over a good tree, under the short bound.
struct RerunCase {
  std::string name;
  bool albums;
  std::string faultRule;  // the simulator's rule for the re-run; empty: none
  bool byVariable;        // the bound comes from QZDL_TRANSFER_SECONDS, not the option
  int status;
  std::string saying;  // a regular expression for the one message line that tells how the files went
};

void PrintTo(const RerunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RerunCase> RerunCases() {
  const std::string blogLost = Exactly("提示: 日志下载完成！\\r\\n其中 ") + "[1-9][0-9]*" + Exactly(" 个文件下载失败");
  const std::string photosLost = Exactly("提示: 下载完成\\r\\n其中 7 张相片下载失败");
  return {
      {"blogPicturesTrickle", false, "^/media/blog/=trickle:600", false, 1, blogLost},
      {"blogPicturesTrickleBoundByVariable", false, "^/media/blog/=trickle:600", true, 1, blogLost},
      {"photosTrickle", true, "^/media/photo/=trickle:600", false, 1, photosLost},
      // Full speed: every file comes well inside 2 s and is saved.
      {"blogFast", false, "", false, 0, Exactly("提示: 日志下载完成！")},
      {"photosFast", true, "", false, 0, Exactly("提示: 下载完成")},
  };
}

BoundedRun RunUnderShortBound(const RerunCase& c, const Chain& chain, const std::string& serviceUrl,
                              const Sandbox& sandbox) {
  // --full: the pictures and photos the good run saved are fetched again
  // (by default the folder's record would leave them).
  std::vector<std::string> argv;
  if (c.byVariable) argv = {"/usr/bin/env", "QZDL_TRANSFER_SECONDS=2", QZDL_CLI_BINARY, "--full"};
  else argv = {QZDL_CLI_BINARY, "--full", kShortBound[0], kShortBound[1]};
  argv.insert(argv.end(), {"--service", serviceUrl, "--qq", chain.qq, "--save-location", sandbox.SaveLocation()});
  if (chain.comments) argv.push_back("--comments");
  argv.insert(argv.end(), chain.actions.begin(), chain.actions.end());
  return RunProgramBounded(argv, sandbox.WorkDir(), kRunBoundSeconds);
}

// Temporary files and the lock file below `hostDir`.
std::vector<std::string> Temporaries(const std::string& hostDir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(hostDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().find("~qzdl") != std::string::npos) found.push_back(it->path().string());
  return found;
}

class RerunUnderShortBound : public ::testing::TestWithParam<RerunCase> {};

TEST_P(RerunUnderShortBound, KeepsTheGoodTreeAndCountsWhatRanOutOfTime) {
  const RerunCase& c = GetParam();
  const Chain chain = c.albums ? AlbumChain(false) : BlogChain(false);
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = sandbox.path() + "/" + Sandbox::RootInSandbox(chain);
  const BoundedRun good = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(good.ended && good.status == 0) << good.out;
  const Snapshot goodTree = WithoutBookBytes(TakeSnapshot(root, sim.url()));

  if (!c.faultRule.empty()) sim.AddFault(c.faultRule);
  const BoundedRun rerun = RunUnderShortBound(c, chain, sim.url(), sandbox);
  ASSERT_TRUE(rerun.ended) << "still running after " << kRunBoundSeconds << " s:\n" << rerun.out;
  EXPECT_EQ(rerun.status, c.status) << rerun.out;
  EXPECT_EQ(DescribeDifference(goodTree, WithoutBookBytes(TakeSnapshot(root, sim.url()))), "");
  EXPECT_EQ(Temporaries(root), std::vector<std::string>{});
  const std::vector<std::string> lines = MessageLines(rerun.out);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return std::regex_match(line, std::regex(c.saying)); }),
            1)
      << rerun.out;
}

INSTANTIATE_TEST_SUITE_P(Reruns, RerunUnderShortBound, ::testing::ValuesIn(RerunCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qz::test
