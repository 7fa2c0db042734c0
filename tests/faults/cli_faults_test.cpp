// Every chain of actions against every fault mode on each endpoint it asks,
// through the qzdl-cli program. An oversized file is tried in a child with a
// small cap instead (in_child_faults_test.cpp): under the program's own cap
// for files, 200 MB is a picture like any other.

#include <gtest/gtest.h>

#include "fault_run.h"

namespace qz::test {
namespace {

class CommandLineFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CommandLineFaults, EndsReportsStaysInsideTheRootAndHealsOnACleanRun) {
  const FaultCase& c = GetParam();
  CheckFaultCase(c.chain, c.endpoint, c.mode, RunChainCli);
}

INSTANTIATE_TEST_SUITE_P(Modes, CommandLineFaults,
                         ::testing::ValuesIn(FaultCases(CommandLineChains(), CommandLineModes(),
                                                        [](const Endpoint& endpoint, const FaultMode& mode) {
                                                          return !(endpoint.streamed && mode.oversized);
                                                        })),
                         [](const auto& info) { return FaultCaseName(info.param); });

}  // namespace
}  // namespace qz::test
