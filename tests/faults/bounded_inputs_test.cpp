// What the program reads is bounded before it is read. A JSON answer of the
// signed-in interface nested thousands deep, or larger than any answer, is a
// failed answer like one that is no JSON at all; a cookies file that is a
// pipe nobody writes to, a folder, a device, a file far too large, or one
// with cookies of other sites only, is refused with status 2 and a message
// naming it. Each case runs under the suite's hang bound: a crash or a wait
// without end fails it.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bounded_run.h"
#include "support/app_fixture.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

constexpr int kBoundSeconds = 300;

// qzdl-cli with `args`, its standard error joined to its output, under the
// hang bound.
BoundedRun RunCli(const std::vector<std::string>& args, const std::string& workDir) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", QZDL_CLI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgramBounded(argv, workDir, kBoundSeconds);
}

std::string WriteServiceCookies(const std::string& folder) {
  const std::string path = folder + "/cookies.txt";
  std::ofstream out(path, std::ios::binary);
  out << ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to0010001\n";
  out << ".qq.com\tTRUE\t/\tFALSE\t0\tp_skey\tsimPkey-42\n";
  return path;
}

long CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The comment pages of a signed-in download. The depth counted is the whole
// answer's: the comment's content sits four levels down (answer, data,
// comment list, comment), so a content 508 deep makes an answer of 512.
struct AnswerCase {
  const char* name;
  const char* rule;  // the simulator's fault on every comment page
  bool failed;       // read as a failed page, as an answer that is no JSON is
};

const AnswerCase kAnswerCases[] = {
    {"NoJson", "get_comment_list=mangle", true},
    {"HundredThousandDeep", "get_comment_list=deep-comment:100000", true},
    {"MillionDeep", "get_comment_list=deep-comment:1000000", true},
    {"OneLevelTooDeep", "get_comment_list=deep-comment:509", true},
    {"LargerThanAnyAnswer", "get_comment_list=long-comment:17", true},
    {"DeepestAllowed", "get_comment_list=deep-comment:508", false},
    {"LongButWithinTheBound", "get_comment_list=long-comment:2", false},
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class BoundedAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(BoundedAnswers, ADeepOrHugeCommentPageFailsLikeOneThatIsNoJson) {
  const AnswerCase& c = GetParam();
  SimServer sim;
  ASSERT_TRUE(sim.running());
  sim.AddFault(c.rule);
  TempDir dir;
  const BoundedRun run =
      RunCli({"--service", sim.url(), "--qq", "10001", "--save-location", dir.path() + "/", "--comments", "--cookies",
              WriteServiceCookies(dir.path()), "--pace", "100", "list-blog", "download-blog"},
             dir.path());
  ASSERT_TRUE(run.ended) << "hung";
  const std::vector<std::string> lines = OutputLines(run.out);
  const std::string all = ::testing::PrintToString(lines);
  // Ended by itself, not by a signal: a crash has no exit status.
  ASSERT_NE(run.status, -1) << all;
  // The posts were listed and the download ran to its end either way.
  EXPECT_EQ(CountStarting(lines, "提示: 该QQ总共有"), 1) << all;
  EXPECT_EQ(CountStarting(lines, "提示: 日志下载完成"), 1) << all;
  EXPECT_EQ(CountStarting(lines, "错误: 登录已失效"), 0) << all;
  // The comment pages that did not come count as files not saved, the
  // way a page that is no JSON does.
  if (c.failed) {
    EXPECT_EQ(run.status, 1) << all;
    EXPECT_NE(run.out.find("个文件下载失败"), std::string::npos) << all;
  } else {
    EXPECT_EQ(run.status, 0) << all;
    EXPECT_EQ(run.out.find("个文件下载失败"), std::string::npos) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, BoundedAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A cookies file that is no regular file, too large, or of other sites.
struct InputFileCase {
  const char* name;
  // Makes what stands at `path` in `folder`; returns the path to pass.
  std::string (*make)(const std::string& folder);
  const char* message;  // a part of what qzdl-cli says, after the file's name
};

std::string Fifo(const std::string& folder) {
  const std::string path = folder + "/cookies.fifo";
  return mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
}

std::string LinkToFifo(const std::string& folder) {
  const std::string fifo = Fifo(folder);
  const std::string path = folder + "/cookies.txt";
  return !fifo.empty() && symlink(fifo.c_str(), path.c_str()) == 0 ? path : std::string();
}

std::string Folder(const std::string& folder) {
  const std::string path = folder + "/cookies.d";
  std::filesystem::create_directory(path);
  return path;
}

std::string EndlessDevice(const std::string&) { return "/dev/zero"; }

std::string Oversized(const std::string& folder) {
  // Cookie lines, each well formed: only the size is wrong.
  const std::string path = folder + "/cookies.txt";
  std::ofstream out(path, std::ios::binary);
  const std::string line = ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to0010001\n";
  for (size_t written = 0; written <= (8u << 20); written += line.size()) out << line;
  return path;
}

std::string OtherSites(const std::string& folder) {
  const std::string path = folder + "/cookies.txt";
  std::ofstream out(path, std::ios::binary);
  out << "# Netscape HTTP Cookie File\n";
  out << ".example.com\tTRUE\t/\tFALSE\t0\tuin\to0010001\n";
  out << "news.example.org\tFALSE\t/\tTRUE\t0\tp_skey\tsimPkey-42\n";
  return path;
}

const InputFileCase kInputFileCases[] = {
    {"FifoWithoutWriter", Fifo, " is not a regular file"},
    {"LinkToFifo", LinkToFifo, " is not a regular file"},
    {"Folder", Folder, " is not a regular file"},
    {"EndlessDevice", EndlessDevice, " is not a regular file"},
    {"Oversized", Oversized, " is too large to be a cookies file"},
    {"OnlyOtherSites", OtherSites, " holds no cookies for the service"},
};

void PrintTo(const InputFileCase& c, std::ostream* os) { *os << c.name; }

class BoundedInputFiles : public ::testing::TestWithParam<InputFileCase> {};

TEST_P(BoundedInputFiles, RefusedWithStatusTwoBeforeAnyRequest) {
  const InputFileCase& c = GetParam();
  SimServer sim;
  ASSERT_TRUE(sim.running());
  TempDir dir;
  const std::string save = dir.path() + "/save";
  std::filesystem::create_directory(save);
  const std::string file = c.make(dir.path());
  ASSERT_FALSE(file.empty());
  const BoundedRun run =
      RunCli({"--service", sim.url(), "--qq", "10001", "--save-location", save + "/", "--cookies", file, "list-blog"},
             dir.path());
  ASSERT_TRUE(run.ended) << "hung";
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("the cookies file " + file + c.message), std::string::npos) << run.out;
  // Refused before the service is asked or the save folder used.
  EXPECT_TRUE(sim.RequestLog().empty());
  EXPECT_TRUE(std::filesystem::is_empty(save));
  // The cookie values never reach the output.
  EXPECT_EQ(run.out.find("simPkey"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BoundedInputFiles, ::testing::ValuesIn(kInputFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same cookies, in a file of the service: the run goes on.
TEST(BoundedInputFiles, ARegularCookiesFileOfTheServiceIsRead) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  TempDir dir;
  const BoundedRun run = RunCli({"--service", sim.url(), "--qq", "10001", "--save-location", dir.path() + "/",
                                 "--cookies", WriteServiceCookies(dir.path()), "list-blog"},
                                dir.path());
  ASSERT_TRUE(run.ended) << "hung";
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("提示: 该QQ总共有"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace qz::test
