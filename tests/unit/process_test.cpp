/*
 * Exercises the POSIX process helpers. FindProgramOnPath searches a colon-separated folder list.
 * RunProgramBounded reports whether a program exited with a code, crashed on a signal, timed out
 * or was stopped, and makes sure that ending a run also ends the processes the program started.
 * The scripts run under /bin/sh and write their own and their child's process ids into files in
 * the working folder; the test reads these back and waits until both processes are gone.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/process_gone.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace qz {
namespace {

void WriteExecutable(const std::string& path, bool executable) {
  std::ofstream(path) << "#!/bin/sh\nexit 0\n";
  // Mode 0755 or 0644 decides whether the search accepts the file.
  chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(FindProgramOnPath, TakesTheFirstFolderHoldingAnExecutable) {
  test::TempDir a, b;
  WriteExecutable(a.path() + "/tool", false);  // not executable: passed over
  WriteExecutable(b.path() + "/tool", true);
  // The empty entry between "::" is passed over, as is the non-executable tool in the first
  // folder.
  EXPECT_EQ(FindProgramOnPath("tool", a.path() + "::" + b.path()), b.path() + "/tool");
  WriteExecutable(a.path() + "/tool", true);
  EXPECT_EQ(FindProgramOnPath("tool", a.path() + ":" + b.path()), a.path() + "/tool");
  EXPECT_EQ(FindProgramOnPath("missing", a.path() + ":" + b.path()), "");
  EXPECT_EQ(FindProgramOnPath("tool", ""), "");
  std::filesystem::create_directory(a.path() + "/folder");
  // A folder with the program's name is not taken.
  EXPECT_EQ(FindProgramOnPath("folder", a.path()), "");
}

TEST(RunProgramBounded, ReportsHowTheProgramEnded) {
  test::TempDir work;
  int served = 0;
  const auto serve = [&served](int) { ++served; };

  // pwd writes into "where" in the working folder, which shows the child runs in the given folder.
  ProgramEnd end = RunProgramBounded("/bin/sh", {"-c", "pwd > where; echo noise; exit 3"}, work.path(), 20000, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::Exited);
  EXPECT_EQ(end.exitCode, 3);
  std::string where;
  std::getline(std::ifstream(work.path() + "/where"), where);
  EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(work.path()));

  // The shell killing itself with SIGSEGV is reported as Crashed, not Exited.
  end = RunProgramBounded("/bin/sh", {"-c", "kill -SEGV $$"}, work.path(), 20000, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::Crashed);

  served = 0;
  end = RunProgramBounded("/bin/sh", {"-c", "sleep 30"}, work.path(), 300, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::TimedOut);
  EXPECT_GT(served, 0);  // messages were served while waiting

  // A program that cannot be started reports Exited with 127, as a shell does for a command it
  // cannot find.
  end = RunProgramBounded(work.path() + "/no-such-program", {}, work.path(), 20000, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::Exited);
  EXPECT_EQ(end.exitCode, 127);
}

// A program that starts a long sleep of its own and then either sleeps too
// (until it is stopped) or exits at once.
struct GroupCase {
  std::string name;
  std::string tail;  // the script's last line
  ProgramEnd::How how;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class ProgramGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ProgramGroup, EndsWithEverythingTheProgramStarted) {
  const GroupCase& c = GetParam();
  test::TempDir work;
  // The grandchild's id goes to a temporary file and is then renamed into place, so the polling
  // side never reads a half-written id.
  const std::string program =
      "sleep 1000 & echo $! > grandchild.pid.new && mv grandchild.pid.new grandchild.pid\n"
      "echo $$ > program.pid\n" +
      c.tail;
  const auto pidFile = [&work](const char* name) { return test::PidInFile(work.path() + "/" + name); };
  // Stopped once both have written their ids: both were running then. A
  // program that exits by itself is not asked to stop.
  const bool stops = c.how == ProgramEnd::How::Stopped;
  const auto stop = [&] { return stops && pidFile("grandchild.pid") > 0 && pidFile("program.pid") > 0; };
  // A long bound, no message callback, and the stop test polled while waiting.
  const ProgramEnd end = RunProgramBounded("/bin/sh", {"-c", program}, work.path(), 600000, {}, stop);
  const pid_t grandchild = pidFile("grandchild.pid");
  const pid_t self = pidFile("program.pid");
  EXPECT_EQ(end.how, c.how);
  ASSERT_GT(grandchild, 0);
  ASSERT_GT(self, 0);
  EXPECT_TRUE(test::WaitFor([&] { return test::ProcessGone(self) && test::ProcessGone(grandchild); }));
  // Kills a sleep left behind, so a failing case does not leave processes running.
  if (!test::ProcessGone(grandchild)) kill(grandchild, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramGroup,
                         ::testing::Values(GroupCase{"stoppedWhileRunning", "exec sleep 1000",
                                                     ProgramEnd::How::Stopped},
                                           GroupCase{"exitedLeavingAChild", "exit 0", ProgramEnd::How::Exited}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qz
