#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace qz {
namespace {

void WriteExecutable(const std::string& path, bool executable) {
  std::ofstream(path) << "#!/bin/sh\nexit 0\n";
  chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(FindProgramOnPath, TakesTheFirstFolderHoldingAnExecutable) {
  test::TempDir a, b;
  WriteExecutable(a.path() + "/tool", false);  // not executable: passed over
  WriteExecutable(b.path() + "/tool", true);
  EXPECT_EQ(FindProgramOnPath("tool", a.path() + "::" + b.path()), b.path() + "/tool");
  WriteExecutable(a.path() + "/tool", true);
  EXPECT_EQ(FindProgramOnPath("tool", a.path() + ":" + b.path()), a.path() + "/tool");
  EXPECT_EQ(FindProgramOnPath("missing", a.path() + ":" + b.path()), "");
  EXPECT_EQ(FindProgramOnPath("tool", ""), "");
  std::filesystem::create_directory(a.path() + "/folder");
  EXPECT_EQ(FindProgramOnPath("folder", a.path()), "");
}

TEST(RunProgramBounded, ReportsHowTheProgramEnded) {
  test::TempDir work;
  int served = 0;
  const auto serve = [&served](int) { ++served; };

  ProgramEnd end = RunProgramBounded("/bin/sh", {"-c", "pwd > where; echo noise; exit 3"}, work.path(), 20000, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::Exited);
  EXPECT_EQ(end.exitCode, 3);
  std::string where;
  std::getline(std::ifstream(work.path() + "/where"), where);
  EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(work.path()));

  end = RunProgramBounded("/bin/sh", {"-c", "kill -SEGV $$"}, work.path(), 20000, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::Crashed);

  served = 0;
  end = RunProgramBounded("/bin/sh", {"-c", "sleep 30"}, work.path(), 300, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::TimedOut);
  EXPECT_GT(served, 0);  // messages were served while waiting

  end = RunProgramBounded(work.path() + "/no-such-program", {}, work.path(), 20000, serve);
  EXPECT_EQ(end.how, ProgramEnd::How::Exited);
  EXPECT_EQ(end.exitCode, 127);
}

}  // namespace
}  // namespace qz
