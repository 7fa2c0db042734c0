#include "fault_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/cli_action.h"
#include "cli/cli_view.h"
#include "platform/gbk.h"
#include "support/sim_server.h"

namespace qz::test {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
  fs::create_directory(dir_.path() + "/save");
  fs::create_directory(dir_.path() + "/work");
}

BoundedRun RunChainCli(const Chain& chain, const std::string& serviceUrl, const Sandbox& sandbox) {
  return CliRunner({})(chain, serviceUrl, sandbox);
}

ChainRunner CliRunner(std::vector<std::string> options) {
  return [options](const Chain& chain, const std::string& serviceUrl, const Sandbox& sandbox) {
    std::vector<std::string> argv = {QZDL_CLI_BINARY};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"--service", serviceUrl, "--qq", chain.qq, "--save-location", sandbox.SaveLocation()});
    if (chain.comments) argv.push_back("--comments");
    argv.insert(argv.end(), chain.actions.begin(), chain.actions.end());
    return RunProgramBounded(argv, sandbox.WorkDir(), kRunBoundSeconds);
  };
}

namespace {

// What qzdl-cli's main does with its actions, inside the child.
int RunActions(const Chain& chain, const std::string& serviceUrl, const std::string& saveLocation,
               const HttpOptions& options, int outFd) {
  std::ostringstream out, err;
  cli::CliView view({gbk::fromUtf8(chain.qq), gbk::fromUtf8(saveLocation), chain.comments}, out, err, false);
  HttpClient http(options);
  AppContext app(view, http, ServiceHosts(serviceUrl));
  cli::ActionEnv env{app, out};
  const std::vector<cli::CliAction> actions = cli::AllActions();
  bool lost = false;
  for (size_t i = 0; i < chain.actions.size(); ++i) {
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&](const cli::CliAction& a) { return a.name == chain.actions[i]; });
    if (action == actions.end()) return 2;
    std::vector<std::string> args;
    for (size_t k = 0; k < action->arguments.size() && i + 1 < chain.actions.size(); ++k)
      args.push_back(chain.actions[++i]);
    app.report = {};
    action->run(env, args);
    lost = lost || app.report.AnyLoss();
  }
  const std::string text = out.str();
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(outFd, text.data() + done, text.size() - done);
    if (n <= 0) return 3;
    done += static_cast<size_t>(n);
  }
  return lost ? 1 : 0;  // as qzdl-cli ends
}

std::string StampOf(const fs::path& path) {
  std::error_code ec;
  return std::to_string(fs::file_size(path, ec)) + ":" +
         std::to_string(fs::last_write_time(path, ec).time_since_epoch().count());
}

// What the reference depends on: the chain, the two programs and the accounts.
std::string ReferenceStamp(const Chain& chain) {
  std::string stamp = chain.qq + (chain.comments ? " comments" : "");
  for (const auto& part : {chain.actions, chain.simArgs})
    for (const std::string& word : part) stamp += " " + word;
  stamp += " " + StampOf(QZDL_CLI_BINARY) + " " + StampOf(QZDL_SIM_BINARY);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FixturesDir() + "/accounts", ec))
    stamp += " " + StampOf(entry.path());
  return stamp;
}

void WriteSnapshot(std::ostream& out, const Snapshot& snapshot) {
  for (const auto& [path, entry] : snapshot)
    out << (entry.folder ? 'D' : 'F') << ' ' << entry.size << ' ' << entry.hash << ' ' << path << '\n';
}

Snapshot ReadSnapshot(std::istream& in) {
  Snapshot snapshot;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    char kind = 0;
    SnapshotEntry entry;
    fields >> kind >> entry.size >> entry.hash;
    fields.get();
    std::string path;
    std::getline(fields, path);
    entry.folder = kind == 'D';
    snapshot[path] = entry;
  }
  return snapshot;
}

Snapshot ComputeReference(const Chain& chain) {
  SimServer sim(chain.simArgs);
  EXPECT_TRUE(sim.running());
  Sandbox sandbox;
  const BoundedRun run = RunChainCli(chain, sim.url(), sandbox);
  EXPECT_TRUE(run.ended && run.status == 0) << "the clean reference run failed:\n" << run.out;
  EXPECT_EQ(MessageMismatch(MessageLines(run.out), chain.messages("", NoFault())), "");
  return WithoutBookBytes(TakeSnapshot(sandbox.path() + "/" + Sandbox::RootInSandbox(chain), sim.url()));
}

}  // namespace

ChainRunner InChildRunner(HttpOptions options) {
  return [options](const Chain& chain, const std::string& serviceUrl, const Sandbox& sandbox) {
    return RunBounded([&](int outFd) { return RunActions(chain, serviceUrl, sandbox.SaveLocation(), options, outFd); },
                      sandbox.WorkDir(), kRunBoundSeconds);
  };
}

std::vector<std::string> MessageLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("提示: ", 0) == 0 || line.rfind("错误: ", 0) == 0 || line.rfind("打开: ", 0) == 0)
      lines.push_back(line);
  return lines;
}

std::string MessageMismatch(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  std::string why;
  for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "(no line)";
    const std::string want = i < expected.size() ? expected[i] : "(no line)";
    if (i >= lines.size() || i >= expected.size() || !std::regex_match(got, std::regex(want)))
      why += "  line " + std::to_string(i + 1) + ": " + got + "\n    expected: " + want + "\n";
  }
  return why;
}

Snapshot WithoutBookBytes(Snapshot snapshot) {
  for (auto& [path, entry] : snapshot) {
    if (entry.folder || !path.ends_with(".chm")) continue;
    entry.size = entry.size > 0 ? 1 : 0;
    entry.hash = 0;
  }
  return snapshot;
}

Snapshot ReferenceTree(const Chain& chain) {
  fs::create_directories(QZDL_FAULTS_CACHE_DIR);
  const fs::path file = fs::path(QZDL_FAULTS_CACHE_DIR) / (chain.name + ".tree");
  const std::string stamp = ReferenceStamp(chain);
  {
    std::ifstream in(file);
    std::string first;
    if (in && std::getline(in, first) && first == stamp) return ReadSnapshot(in);
  }
  const Snapshot reference = ComputeReference(chain);
  if (::testing::Test::HasFailure()) return reference;  // a failed reference is not kept
  // Written under a name of its own, then renamed: test processes running at
  // the same time read either the old file or the whole new one.
  const fs::path temporary = file.string() + "." + std::to_string(getpid());
  {
    std::ofstream out(temporary);
    out << stamp << '\n';
    WriteSnapshot(out, reference);
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  return reference;
}

void CheckFaultCase(const Chain& chain, const Endpoint& endpoint, const FaultMode& mode, const ChainRunner& faulty,
                    size_t largestFile) {
  const Snapshot reference = ReferenceTree(chain);

  std::vector<std::string> simArgs = chain.simArgs;
  simArgs.insert(simArgs.end(), {"--fault", FaultRule(endpoint.pattern, mode)});
  SimServer sim(simArgs);
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = Sandbox::RootInSandbox(chain);

  // The faulty run: it ends, prints the messages the window would show for
  // this fault and writes nothing outside the download root.
  const Snapshot before = TakeSnapshot(sandbox.path());
  const BoundedRun run = faulty(chain, sim.url(), sandbox);
  ASSERT_TRUE(run.ended) << "still running after " << kRunBoundSeconds << " s:\n" << run.out;
  // A run that reports a loss (a count of failed files, an error box) ends with 1.
  const bool saysLoss = run.out.find("下载失败") != std::string::npos || run.out.find("错误: ") != std::string::npos ||
                        run.out.find("没有读到") != std::string::npos;
  EXPECT_EQ(run.status, saysLoss ? 1 : 0) << run.out;
  EXPECT_EQ(MessageMismatch(MessageLines(run.out), chain.messages(endpoint.name, mode)), "") << run.out;
  const Snapshot afterFault = TakeSnapshot(sandbox.path());
  EXPECT_EQ(PathsOutside(ChangedPaths(before, afterFault), root), std::vector<std::string>{});
  for (const auto& [path, entry] : afterFault) EXPECT_LE(entry.size, largestFile) << path;

  // The clean full run in the same place brings every file of a clean run
  // from nothing, byte for byte; what else is there was left by the faulty
  // run under names the clean run does not use (a picture numbered
  // differently, a book named after a broken nickname), as files of an
  // earlier run stay. Full: a picture whose answer came whole but was not
  // the picture (noise sent as one) is held by the folder's record, and only
  // a full run fetches it again.
  sim.ClearFaults();
  const BoundedRun clean = CliRunner({"--full"})(chain, sim.url(), sandbox);
  ASSERT_TRUE(clean.ended) << clean.out;
  EXPECT_EQ(MessageMismatch(MessageLines(clean.out), chain.messages("", NoFault())), "") << clean.out;
  const Snapshot healed = WithoutBookBytes(TakeSnapshot(sandbox.path() + "/" + root, sim.url()));
  Snapshot expected = reference;
  for (const auto& [path, entry] : healed)
    if (!reference.count(path) && afterFault.count(root + "/" + path)) expected[path] = entry;
  EXPECT_EQ(DescribeDifference(expected, healed), "");
  EXPECT_EQ(PathsOutside(ChangedPaths(afterFault, TakeSnapshot(sandbox.path())), root), std::vector<std::string>{});
}

std::vector<FaultCase> FaultCases(const std::vector<Chain>& chains, const std::vector<FaultMode>& modes,
                                  const std::function<bool(const Endpoint&, const FaultMode&)>& wanted) {
  std::vector<FaultCase> cases;
  for (const Chain& chain : chains)
    for (const Endpoint& endpoint : chain.endpoints)
      for (const FaultMode& mode : modes)
        if (wanted(endpoint, mode)) cases.push_back({chain, endpoint, mode});
  return cases;
}

std::string FaultCaseName(const FaultCase& c) { return c.chain.name + "_" + c.endpoint.name + "_" + c.mode.name; }

}  // namespace qz::test
