// Faults that would cost the program's own limits minutes each: a body that
// never ends (one byte a second) on every endpoint, and a file far larger
// than a client's cap for files. The actions run in a child of the test
// whose HTTP client gives a stalled transfer up after 2 s and a streamed
// file past 16 MiB; the program keeps the same rules with longer limits.

#include <gtest/gtest.h>

#include "fault_run.h"

namespace qz::test {
namespace {

HttpOptions ShortLimits() {
  HttpOptions options;
  options.stallSeconds = 2;
  options.connectTimeoutMs = 5000;
  options.maxFileBytes = 16u << 20;
  return options;
}

class InChildFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InChildFaults, EndsReportsStaysInsideTheRootAndHealsOnACleanRun) {
  const FaultCase& c = GetParam();
  CheckFaultCase(c.chain, c.endpoint, c.mode, InChildRunner(ShortLimits()), ShortLimits().maxFileBytes);
}

INSTANTIATE_TEST_SUITE_P(Drip, InChildFaults,
                         ::testing::ValuesIn(FaultCases(InProcessChains(), {DripMode()},
                                                        [](const Endpoint&, const FaultMode&) { return true; })),
                         [](const auto& info) { return FaultCaseName(info.param); });

INSTANTIATE_TEST_SUITE_P(OversizedFiles, InChildFaults,
                         ::testing::ValuesIn(FaultCases(InProcessChains(), CommandLineModes(),
                                                        [](const Endpoint& endpoint, const FaultMode& mode) {
                                                          return endpoint.streamed && mode.oversized;
                                                        })),
                         [](const auto& info) { return FaultCaseName(info.param); });

}  // namespace
}  // namespace qz::test
