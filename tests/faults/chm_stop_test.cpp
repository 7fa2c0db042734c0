// The e-book's compiler when the run that started it is stopped or killed:
// a fake compiler (a shell script named chmcmd, first on the PATH) that
// sleeps far longer than a run may take, so a run that waits for it hangs.
// The system's temporary folder of every run is a folder of the sandbox.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fault_run.h"
#include "platform/process.h"
#include "support/child_process.h"
#include "support/env_override.h"
#include "support/process_gone.h"
#include "support/sim_server.h"
#include "support/wait_for.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// The working files the e-book writes into the download root.
const char* const kWorkingFiles[] = {"index.html", "内容.hhc", "索引.hhk", "工程.hhp", "编译.bat"};

struct FakeCompiler {
  std::string name;
  // The script's lines before and after it writes its own id; "PIDS"
  // stands for the folder the ids go to.
  std::string before, after;
  bool grandchild;  // it starts a sleep of its own and writes that one's id
};

void PrintTo(const FakeCompiler& c, std::ostream* os) { *os << c.name; }

const FakeCompiler kSleeper{"sleeper", "", "exec sleep 1000\n", false};
const FakeCompiler kSpawner{
    "spawner", "sleep 1000 &\necho $! > PIDS/grandchild.pid.new && mv PIDS/grandchild.pid.new PIDS/grandchild.pid\n",
    "wait\n", true};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

// A sandbox with the blog of 10001 to download, its own temporary folder
// and a fake compiler first on the PATH; the compiler writes its id (and
// its grandchild's) into pids/ once it runs.
class ChmStop {
 public:
  explicit ChmStop(const FakeCompiler& compiler)
      : temp_(sandbox_.path() + "/tmp"), bin_(sandbox_.path() + "/bin"), pids_(sandbox_.path() + "/pids") {
    for (const auto& folder : {temp_, bin_, pids_}) fs::create_directories(folder);
    const std::string script = bin_ + "/chmcmd";
    // The compiler's id comes last, so both ids are there once it is.
    const std::string ownId = "echo $$ > PIDS/compiler.pid.new && mv PIDS/compiler.pid.new PIDS/compiler.pid\n";
    std::ofstream(script) << Replaced("#!/bin/sh\n" + compiler.before + ownId + compiler.after, "PIDS", pids_);
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    originalPath_ = path ? path : "";
    tmpdir_.emplace("TMPDIR", temp_);
    path_.emplace("PATH", bin_ + ":" + originalPath_);
  }
  ~ChmStop() {
    // Nothing of a failed case may keep running.
    for (const pid_t pid : {CompilerPid(), GrandchildPid()})
      if (pid > 0 && !ProcessGone(pid)) kill(pid, SIGKILL);
  }

  std::vector<std::string> Args(const std::vector<std::string>& actions) const {
    std::vector<std::string> argv = {
        QZDL_CLI_BINARY, "--service", sim_.url(), "--qq", "10001", "--save-location", sandbox_.SaveLocation()};
    argv.insert(argv.end(), actions.begin(), actions.end());
    return argv;
  }
  // Downloads the blog and builds the book; once the compiler runs, sends
  // `signal` to qzdl-cli and waits for it to end. The bound catches a run
  // that waits for the compiler (it sleeps for far longer).
  BoundedRun RunAndSignal(int signal) const {
    const std::vector<std::string> argv = Args({"list-blog", "download-blog", "build-chm"});
    const std::string compilerPid = pids_ + "/compiler.pid";
    return RunBounded(
        [&](int outFd) {
          const pid_t cli = StartChild(argv, outFd, -1);
          if (cli < 0) return 100;
          if (!WaitFor([&] { return PidInFile(compilerPid) > 0; }, 4 * kPatience)) {
            kill(cli, SIGKILL);
            WaitChild(cli);
            return 101;  // the compiler never ran
          }
          kill(cli, signal);
          return WaitChild(cli);
        },
        sandbox_.WorkDir(), kRunBoundSeconds);
  }
  // Runs qzdl-cli with the original PATH: the installed compiler, if any.
  BoundedRun RunWithoutFake(const std::vector<std::string>& actions) {
    path_.reset();
    path_.emplace("PATH", originalPath_);
    return RunProgramBounded(Args(actions), sandbox_.WorkDir(), kRunBoundSeconds);
  }

  bool running() const { return sim_.running(); }
  pid_t CompilerPid() const { return PidInFile(pids_ + "/compiler.pid"); }
  pid_t GrandchildPid() const { return PidInFile(pids_ + "/grandchild.pid"); }
  const std::string& temp() const { return temp_; }
  const std::string& sandboxPath() const { return sandbox_.path(); }
  std::string Root() const { return sandbox_.SaveLocation() + "10001"; }

  // The staging folders in the temporary folder, by name.
  std::vector<std::string> StagingFolders() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(temp_))
      if (entry.path().filename().string().rfind("qzdl-chm-", 0) == 0)
        found.push_back(entry.path().filename().string());
    return found;
  }
  std::vector<std::string> WorkingFilesInRoot() const {
    std::vector<std::string> found;
    for (const char* name : kWorkingFiles)
      if (fs::exists(fs::symlink_status(fs::path(Root()) / name))) found.push_back(name);
    return found;
  }

 private:
  SimServer sim_;
  Sandbox sandbox_;
  std::string temp_, bin_, pids_;
  std::string originalPath_;
  std::optional<EnvOverride> tmpdir_, path_;
};

bool NoEbookNotice(const std::string& out) {
  for (const std::string& line : MessageLines(out))
    if (line.find("电子书") != std::string::npos) return false;
  return true;
}

class StoppedCompiler : public ::testing::TestWithParam<FakeCompiler> {};

TEST_P(StoppedCompiler, EndsWithTheRunLeavingNothingBehind) {
  const FakeCompiler& compiler = GetParam();
  ChmStop stop(compiler);
  ASSERT_TRUE(stop.running());
  const BoundedRun run = stop.RunAndSignal(SIGTERM);

  ASSERT_TRUE(run.ended) << "qzdl-cli waited for the compiler\n" << run.out;
  EXPECT_EQ(run.status, 128 + SIGTERM) << run.out;
  EXPECT_TRUE(NoEbookNotice(run.out)) << run.out;
  const pid_t pid = stop.CompilerPid();
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); })) << "compiler " << pid;
  if (compiler.grandchild) {
    const pid_t grandchild = stop.GrandchildPid();
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(grandchild); })) << "grandchild " << grandchild;
  }
  EXPECT_EQ(stop.StagingFolders(), std::vector<std::string>{});
  EXPECT_EQ(stop.WorkingFilesInRoot(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Compilers, StoppedCompiler, ::testing::Values(kSleeper, kSpawner),
                         [](const auto& info) { return info.param.name; });

// qzdl-cli killed while the compiler runs: the compiler goes with it. What
// the killed run left (its staging folder, the working files in the root)
// the next build removes; a link planted where staging folders are is
// neither followed nor removed.
TEST(KilledCompilerRun, LeavesNoCompilerAndTheNextBuildCleansUp) {
  ChmStop stop(kSleeper);
  ASSERT_TRUE(stop.running());
  const BoundedRun killed = stop.RunAndSignal(SIGKILL);
  ASSERT_TRUE(killed.ended) << killed.out;
  const pid_t pid = stop.CompilerPid();
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); })) << "compiler " << pid;
  // What a killed run cannot remove itself.
  const std::vector<std::string> left = stop.StagingFolders();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_FALSE(stop.WorkingFilesInRoot().empty());

  // A folder outside that looks like a left staging folder, and a link to it.
  const fs::path outside = fs::path(stop.sandboxPath()) / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "qzdl-chm.lock") << "";
  std::ofstream(outside / "keep.txt") << "keep";
  const fs::path link = fs::path(stop.temp()) / "qzdl-chm-planted";
  fs::create_directory_symlink(outside, link);

  const BoundedRun next = stop.RunWithoutFake({"list-blog", "build-chm"});
  ASSERT_TRUE(next.ended) << next.out;
  EXPECT_EQ(stop.StagingFolders(), std::vector<std::string>{"qzdl-chm-planted"});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_regular_file(outside / "keep.txt"));
  EXPECT_TRUE(fs::is_regular_file(outside / "qzdl-chm.lock"));
  EXPECT_EQ(stop.WorkingFilesInRoot(), std::vector<std::string>{});
  const char* path = std::getenv("PATH");
  if (qz::FindProgramOnPath("chmcmd", path ? path : "").empty())
    GTEST_SKIP() << "chmcmd not installed: no book to build";
  EXPECT_EQ(next.status, 0) << next.out;
  EXPECT_NE(next.out.find("提示: 电子书打包完成！"), std::string::npos) << next.out;
}

}  // namespace
}  // namespace qz::test
