// The command line's view: every message box one line on standard output,
// progress on standard error only (a terminal sees one line rewritten in
// place, a log a line per step and per tenth of its way).

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_view.h"
#include "platform/gbk.h"

namespace qz::test {
namespace {

TEST(CliProgress, ALogGetsALinePerTenthAndTheEnd) {
  std::ostringstream out, err;
  cli::CliView view({}, out, err, /*progressOnTerminal=*/false);
  for (int i = 0; i <= 1000; ++i) view.Progress(G("正在下载相片"), i, 1000);
  view.Progress(G("正在读取日志列表"), 15, 0);
  view.Progress(G("正在读取日志列表"), 30, 0);
  std::string expected;
  for (int i = 0; i <= 1000; i += 100) expected += "正在下载相片 " + std::to_string(i) + "/1000\n";
  expected += "正在读取日志列表 15\n正在读取日志列表 30\n";
  EXPECT_EQ(err.str(), expected);
  EXPECT_EQ(out.str(), "");
}

TEST(CliProgress, ATerminalLineIsRewrittenAndClearedBeforeANotice) {
  std::ostringstream out, err;
  cli::CliView view({}, out, err, /*progressOnTerminal=*/true);
  view.Progress(G("下载图片"), 1, 3);
  view.Progress(G("下载图片"), 2, 3);
  view.Notice(G("日志下载完成！"));
  EXPECT_EQ(err.str(), "\r\x1b[K下载图片 1/3\r\x1b[K下载图片 2/3\r\x1b[K");
  EXPECT_EQ(out.str(), "提示: 日志下载完成！\n");
}

TEST(CliView, EveryBoxIsOneLineWithItsLineBreaksWritten) {
  std::ostringstream out, err;
  cli::CliView view({}, out, err, /*progressOnTerminal=*/false);
  view.Notice(G("下载完成\r\n其中 3 张相片下载失败"));
  view.ErrorBox(G("创建对象失败！\n\r"), G("错误"));
  view.ShellOpen(G("d:\\下载\r10001"));
  EXPECT_EQ(out.str(),
            "提示: 下载完成\\r\\n其中 3 张相片下载失败\n"
            "错误: 创建对象失败！\\n\\r\n"
            "打开: d:\\下载\\r10001\n");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace qz::test
