#pragma once
// One fault case from start to end: the simulated service with the fault on
// one endpoint, a run of a chain of actions that must end within its bound
// and print its messages, a look at what it wrote where, then a clean run in
// the same place that must bring the whole tree a clean run brings anywhere.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "fault_chains.h"
#include "folder_snapshot.h"
#include "support/temp_dir.h"
#include "web/http_client.h"

namespace qz::test {

// The hang detector: a run of a chain that has not ended by then is killed.
inline constexpr int kRunBoundSeconds = 120;

// A temporary folder holding the save location "save/" (typed with its
// trailing separator, so the download root is "save/QQ") and the working
// folder "work/" of the runs. Everything a run writes must stay in the root.
class Sandbox {
 public:
  Sandbox();
  const std::string& path() const { return dir_.path(); }
  std::string SaveLocation() const { return dir_.path() + "/save/"; }
  std::string WorkDir() const { return dir_.path() + "/work"; }
  // The download root, relative to path().
  static std::string RootInSandbox(const Chain& chain) { return "save/" + chain.qq; }

 private:
  TempDir dir_;
};

using ChainRunner = std::function<BoundedRun(const Chain&, const std::string& serviceUrl, const Sandbox&)>;

// Runs the chain through the qzdl-cli program.
BoundedRun RunChainCli(const Chain& chain, const std::string& serviceUrl, const Sandbox& sandbox);
// Runs the chain through qzdl-cli with `options` (such as --transfer-seconds N)
// before the others.
ChainRunner CliRunner(std::vector<std::string> options);
// Runs the chain's actions in a child of the test, with `options` for its
// HTTP client (the program keeps its own defaults).
ChainRunner InChildRunner(HttpOptions options);

// The message lines of a run's output: notices, error boxes, shell opens.
std::vector<std::string> MessageLines(const std::string& out);
// Why `lines` do not match `expected` (one regular expression per line);
// empty when they do.
std::string MessageMismatch(const std::vector<std::string>& lines, const std::vector<std::string>& expected);

// The download root after a clean command-line run of the chain from
// nothing; computed once and kept for the other test processes of the build.
Snapshot ReferenceTree(const Chain& chain);

// A compiled book differs from one build to the next (it records its time):
// books are compared by name, and by not being empty.
Snapshot WithoutBookBytes(Snapshot snapshot);

// Runs the whole case (see the top of this file) with gtest assertions. No
// file the faulty run leaves may be larger than `largestFile`, the cap for
// streamed files of the client that ran it.
void CheckFaultCase(const Chain& chain, const Endpoint& endpoint, const FaultMode& mode, const ChainRunner& faulty,
                    size_t largestFile = HttpOptions().maxFileBytes);

// One case of a parameterised fault test: a mode on one endpoint of a chain.
struct FaultCase {
  Chain chain;
  Endpoint endpoint;
  FaultMode mode;
};
// Every mode on every endpoint of every chain for which `wanted` holds.
std::vector<FaultCase> FaultCases(const std::vector<Chain>& chains, const std::vector<FaultMode>& modes,
                                  const std::function<bool(const Endpoint&, const FaultMode&)>& wanted);
// chain_endpoint_mode, the name gtest gives the case.
std::string FaultCaseName(const FaultCase& c);
// gtest names a case by its test name; its bytes say nothing.
inline void PrintTo(const FaultCase&, std::ostream*) {}

}  // namespace qz::test
