// A body that never ends (one byte a second) on each endpoint of each chain.
// The actions run in a child of the test whose HTTP client gives a stalled
// transfer up after 2 s; the program's own limit is the same rule with a
// longer time.

#include <gtest/gtest.h>

#include "fault_run.h"

namespace qz::test {
namespace {

struct DripCase {
  Chain chain;
  Endpoint endpoint;
};

// gtest names a case by its test name; its bytes say nothing.
void PrintTo(const DripCase&, std::ostream*) {}

std::vector<DripCase> DripCases() {
  std::vector<DripCase> cases;
  for (const Chain& chain : InProcessChains())
    for (const Endpoint& endpoint : chain.endpoints) cases.push_back({chain, endpoint});
  return cases;
}

HttpOptions ShortStall() {
  HttpOptions options;
  options.stallSeconds = 2;
  options.connectTimeoutMs = 5000;
  return options;
}

class DripFaults : public ::testing::TestWithParam<DripCase> {};

TEST_P(DripFaults, EndsReportsStaysInsideTheRootAndHealsOnACleanRun) {
  CheckFaultCase(GetParam().chain, GetParam().endpoint, DripMode(), InChildRunner(ShortStall()));
}

INSTANTIATE_TEST_SUITE_P(Endpoints, DripFaults, ::testing::ValuesIn(DripCases()),
                         [](const ::testing::TestParamInfo<DripCase>& info) {
                           return info.param.chain.name + "_" + info.param.endpoint.name;
                         });

}  // namespace
}  // namespace qz::test
