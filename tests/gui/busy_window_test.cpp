// MainWindow while an action runs: the close box ends the e-book build
// without a second compiler run and keeps the book an earlier run made; the
// status bar tells what the action is doing and why a click does nothing.

#include <signal.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "account_window_fixture.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"
#include "small_window_support.h"
#include "support/env_override.h"
#include "support/temp_dir.h"

namespace qz::qt::test {
namespace {

namespace fs = std::filesystem;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::string kStart =
    "点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stand-in for chmcmd that notes each start (its process id, one line) and
// then takes far longer than any test waits: only a stop ends it.
class SlowCompiler {
 public:
  SlowCompiler() {
    const fs::path script = fs::path(folder_.path()) / "chmcmd";
    std::ofstream(script) << "#!/bin/sh\necho $$ >> '" << Log().string() << "'\nexec sleep 600\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string SearchPath() const { return folder_.path() + ":/usr/bin:/bin"; }
  fs::path Log() const { return fs::path(folder_.path()) / "starts"; }
  std::vector<int> Starts() const {
    std::vector<int> pids;
    std::ifstream in(Log());
    for (int pid = 0; in >> pid;) pids.push_back(pid);
    return pids;
  }

 private:
  qz::test::TempDir folder_;
};

bool Gone(int pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

class BusyWindowTest : public AccountWindowFixture {
 protected:
  fs::path Root() const { return fs::path(dir_.path()) / "10001"; }
  QString Status() { return W().状态条1->currentMessage(); }
};

// The close box during the e-book build ends the compiler it started, starts
// no other, leaves the book of an earlier run as it was and no working file,
// and then the window closes.
// The status bar names the step the build is at while the compiler runs.
TEST_F(BusyWindowTest, CloseDuringTheEBookBuildEndsItAndKeepsTheEarlierBook) {
  Click(W().查看日志);
  Click(W().下载);
  const fs::path book = Root() / "小明的日志.chm";
  std::ofstream(book, std::ios::binary) << "an earlier book";
  SlowCompiler compiler;
  const qz::test::EnvOverride path("PATH", compiler.SearchPath());
  boxes.clear();

  QTest::mouseClick(W().生成CHM, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !compiler.Starts().empty(); }, kPatienceMs)) << "no compiler started";
  EXPECT_TRUE(QTest::qWaitFor([this] { return Status() == U("正在编译电子书"); }, kPatienceMs))
      << Status().toStdString();
  W().close();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !W().isVisible(); }, kPatienceMs)) << "the window stayed open";
  EXPECT_FALSE(W().ActionRunning());

  const std::vector<int> starts = compiler.Starts();
  ASSERT_EQ(starts.size(), 1u) << "the compiler was started again after the close";
  EXPECT_TRUE(Gone(starts[0])) << "the compiler still runs";
  EXPECT_EQ(ReadAll(book), "an earlier book");
  EXPECT_TRUE(Notices().empty());
  for (const char* working : {"index.html", "内容.hhc", "索引.hhk", "工程.hhp", "编译.bat"})
    EXPECT_FALSE(fs::exists(Root() / working)) << working;
}

struct RunningCase {
  const char* name;
  int page;                          // the page of 选择夹1 the buttons are on
  std::vector<const char*> before;   // buttons of that page whose actions this one needs, run first
  const char* running;               // the button whose action runs
  const char* clicked;               // the button clicked meanwhile
  const char* hint;                  // what the status bar then says
  std::vector<std::string> notices;  // the running action's boxes
};
void PrintTo(const RunningCase& c, std::ostream* out) { *out << c.name; }

class WhileRunningTest : public BusyWindowTest, public ::testing::WithParamInterface<RunningCase> {
 protected:
  QPushButton* Button(const char* name) {
    auto* button = W().findChild<QPushButton*>(U(name));
    EXPECT_TRUE(button) << name;
    return button;
  }
};

// A new action clears what the last one ended with at once, before it has
// anything of its own to say; a click on another action's button is refused
// with a word on what runs, and the running action goes on to its end alone.
TEST_P(WhileRunningTest, StatusBarSpeaksForTheRunningAction) {
  const RunningCase& c = GetParam();
  W().选择夹1->setCurrentIndex(c.page);
  for (const char* name : c.before) Click(Button(name));
  // The e-book finds no compiler; every request takes its time.
  const qz::test::EnvOverride path("PATH", dir_.path());
  Sim().AddFault(".*=latency:1000");
  const QString before = U("上一个操作的结果");
  W().状态条1->ShowFinal(before);

  boxes.clear();
  QTest::mouseClick(Button(c.running), Qt::LeftButton);
  ASSERT_TRUE(W().ActionRunning());
  EXPECT_NE(Status(), before) << "the last action's word stayed";

  QTest::mouseClick(Button(c.clicked), Qt::LeftButton);
  EXPECT_EQ(Status(), U(c.hint));
  // Enter in the QQ box clicks the page's list button: refused with the same word.
  W().状态条1->ShowFinal(QString());
  QTest::keyClick(W().编辑框1, Qt::Key_Return);
  EXPECT_EQ(Status(), U(c.hint));
  EXPECT_TRUE(W().ActionRunning());
  WaitForAction();
  Sim().ClearFaults();
  // No refused action ran: the boxes are the running action's own.
  EXPECT_EQ(Notices(), c.notices);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, WhileRunningTest,
    ::testing::Values(
        RunningCase{"BlogList", 0, {}, "查看日志", "下载", "正在读取日志列表，请稍候", {"该QQ总共有日志 6 篇"}},
        RunningCase{
            "BlogDownload", 0, {"查看日志"}, "下载", "查看日志", "正在下载日志，请稍候", {kStart, "日志下载完成！"}},
        RunningCase{"EBook",
                    0,
                    {"查看日志", "下载"},
                    "生成CHM",
                    "保存为文本",
                    "正在生成电子书，请稍候",
                    {"电子书没有生成：找不到CHM编译器（chmcmd或hhc.exe），请先安装。"}},
        RunningCase{"Albums",
                    1,
                    {},
                    "查看相册",
                    "下载1",
                    "正在读取相册列表，请稍候",
                    {"该QQ总共有 3 个相册\r\n\r\n总共 7 张相片"}},
        RunningCase{"PhotoDownload", 1, {"查看相册"}, "下载1", "下载1", "正在下载相片，请稍候", {kStart, "下载完成"}}),
    [](const ::testing::TestParamInfo<RunningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz::qt::test
