// A body that never ends (one byte a second) on each endpoint of each chain.
// The actions run in a child of the test whose HTTP client gives a stalled
// transfer up after 2 s; the program's own limit is the same rule with a
// longer time.

#include <gtest/gtest.h>

#include "fault_run.h"

namespace qz::test {
namespace {

HttpOptions ShortStall() {
  HttpOptions options;
  options.stallSeconds = 2;
  options.connectTimeoutMs = 5000;
  return options;
}

class DripFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DripFaults, EndsReportsStaysInsideTheRootAndHealsOnACleanRun) {
  const FaultCase& c = GetParam();
  CheckFaultCase(c.chain, c.endpoint, c.mode, InChildRunner(ShortStall()));
}

INSTANTIATE_TEST_SUITE_P(Endpoints, DripFaults, ::testing::ValuesIn(FaultCases(InProcessChains(), {DripMode()})),
                         [](const auto& info) { return FaultCaseName(info.param); });

}  // namespace
}  // namespace qz::test
