// The command line's progress: on standard error only; a terminal sees one
// line rewritten in place, a log a line per step and per tenth of its way.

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

}  // namespace
}  // namespace qz::test
