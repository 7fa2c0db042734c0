// Every chain of actions against every fault mode on each endpoint it asks,
// through the qzdl-cli program.

#include <gtest/gtest.h>

#include "fault_run.h"

namespace qz::test {
namespace {

struct FaultCase {
  Chain chain;
  Endpoint endpoint;
  FaultMode mode;
};

// gtest names a case by its test name; its bytes say nothing.
void PrintTo(const FaultCase&, std::ostream*) {}

std::vector<FaultCase> CommandLineCases() {
  std::vector<FaultCase> cases;
  for (const Chain& chain : CommandLineChains())
    for (const Endpoint& endpoint : chain.endpoints)
      for (const FaultMode& mode : CommandLineModes()) cases.push_back({chain, endpoint, mode});
  return cases;
}

class CommandLineFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CommandLineFaults, EndsReportsStaysInsideTheRootAndHealsOnACleanRun) {
  const FaultCase& c = GetParam();
  CheckFaultCase(c.chain, c.endpoint, c.mode, RunChainCli);
}

INSTANTIATE_TEST_SUITE_P(Modes, CommandLineFaults, ::testing::ValuesIn(CommandLineCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           const FaultCase& c = info.param;
                           return c.chain.name + "_" + c.endpoint.name + "_" + c.mode.name;
                         });

}  // namespace
}  // namespace qz::test
