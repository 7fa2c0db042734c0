// Every chain of actions against every fault mode on each endpoint it asks,
// through the qzdl-cli program.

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
                         ::testing::ValuesIn(FaultCases(CommandLineChains(), CommandLineModes())),
                         [](const auto& info) { return FaultCaseName(info.param); });

}  // namespace
}  // namespace qz::test
