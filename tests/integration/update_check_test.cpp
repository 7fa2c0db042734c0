/*
 * Tests the startup and menu update checks, and the command-line check-update action, against a
 * version page served by the simulator. On a newer version the startup check opens the update
 * window and then disables the main window, and the menu check only opens the update window. When
 * the version is not newer, the startup check stays silent and the menu check shows the up-to-date
 * notice. Unreachable, broken or random answers must yield exactly one of the two outcomes.
 */
#include "shell/update_check.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/env_override.h"

namespace qz::test {
namespace {

// Records what the checks ask of the window side, in order.
struct RecordingPrompt : UpdatePrompt {
  // The calls made on this prompt, in order, as "open" or "disable".
  std::vector<std::string> calls;
  void OpenUpdateWindow() override { calls.push_back("open"); }
  void DisableMainWindow() override { calls.push_back("disable"); }
};

const std::string kPrompt = "检测到 VorlixQQ下载器 有新的版本，是否现在更新？";
const std::string kUpToDate = "已经是最新版本，无需更新！";

struct VersionCase {
  std::string body;  // UTF-8; the simulator serves it as GBK
  bool newer;
};

// A version body and whether it counts as newer: "3.2" and "3.2000001" do not, "3.2000002" does;
// full-width digits and a version followed by HTML do; an empty body or a leading "v" does not.
const std::vector<VersionCase> kVersionTable = {
    {"3.2", false}, {"3.2000001", false}, {"3.2000002", true},
    {"3.21", true}, {"3.3", true},        {"3.1", false},
    {"32", true},   {"３．３", true},     {"3.3\r\n<html><body>新版本</body></html>", true},
    {"", false},    {"v3.3", false},
};

class UpdateCheckTest : public ::testing::Test {
 protected:
  SimServer sim;
};

TEST_F(UpdateCheckTest, StartupAndMenuChecksFollowTheVersionPage) {
  ASSERT_TRUE(sim.running());
  for (const auto& c : kVersionTable) {
    SCOPED_TRACE(c.body);
    sim.SetVersion(c.body);
    sim.ResetLog();

    // Each check gets its own fixture, so startup notices and menu notices stay apart.
    AppFixture startup(sim);
    RecordingPrompt atStart;
    StartupUpdateCheck(startup.app, atStart);
    const std::vector<std::string> openThenDisable = {"open", "disable"};
    // A newer version gives "open" then "disable", in that order; the startup check never adds a
    // notice.
    EXPECT_EQ(atStart.calls, c.newer ? openThenDisable : std::vector<std::string>{});
    EXPECT_TRUE(startup.view.notices.empty());

    AppFixture menu(sim);
    RecordingPrompt fromMenu;
    MenuUpdateCheck(menu.app, fromMenu);
    EXPECT_EQ(fromMenu.calls, c.newer ? std::vector<std::string>{"open"} : std::vector<std::string>{});
    EXPECT_EQ(menu.view.notices, c.newer ? std::vector<std::string>{} : std::vector<std::string>{kUpToDate});

    // Each check fetches the version page once, so the two checks make exactly two requests.
    EXPECT_EQ(sim.RequestLog(), (std::vector<std::string>{"/updata.html", "/updata.html"}));
  }
}

TEST_F(UpdateCheckTest, ConfirmOpensThePublisherHomePage) {
  AppFixture f(sim);
  OpenPublisherHome(f.app);
  EXPECT_EQ(f.view.opened, std::vector<std::string>{sim.url() + "/"});
}

TEST(UpdateCheckFailures, UnreachableVersionPageIsNoNewerVersion) {
  // Port 9 on loopback is expected to refuse: startup stays silent and the menu reports up to
  // date.
  AppFixture f(std::string("http://127.0.0.1:9"));
  RecordingPrompt prompt;
  StartupUpdateCheck(f.app, prompt);
  EXPECT_TRUE(prompt.calls.empty());
  EXPECT_TRUE(f.view.notices.empty());
  MenuUpdateCheck(f.app, prompt);
  EXPECT_TRUE(prompt.calls.empty());
  EXPECT_EQ(f.view.notices, std::vector<std::string>{kUpToDate});
}

TEST(UpdateCheckFailures, BrokenAnswersNeverCrashOrHang) {
  // A 500 status, an empty body, a reset mid-answer and random bytes in front of version 3.3.
  for (const std::string fault : {"updata=status:500", "updata=empty", "updata=reset-mid", "updata=random:64"}) {
    SCOPED_TRACE(fault);
    SimServer sim({"--fault", fault, "--version", "3.3"});
    ASSERT_TRUE(sim.running());
    AppFixture f(sim);
    RecordingPrompt prompt;
    MenuUpdateCheck(f.app, prompt);
    // Either answer is sound; exactly one of them is given.
    EXPECT_EQ(prompt.calls.size() + f.view.notices.size(), 1u);
  }
}

TEST(QzdlCli, CheckUpdateAnswersEveryVersionOfTheTable) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  for (const auto& c : kVersionTable) {
    SCOPED_TRACE(c.body);
    sim.SetVersion(c.body);
    int status = -1;
    // For every table row the program exits with 0 and prints one line: the prefix and then either
    // text.
    const std::string out = RunProgram({QZDL_CLI_BINARY, "--service", sim.url(), "check-update"}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "提示: " + (c.newer ? kPrompt : kUpToDate) + "\n");
  }
}

TEST(QzdlCli, CheckUpdateFollowsQzdlService) {
  SimServer sim({"--version", "3.3"});
  ASSERT_TRUE(sim.running());
  int status = -1;
  std::string out;
  {
    // No --service here, so the URL comes from QZDL_SERVICE; the override ends with this block,
    // after the run.
    EnvOverride service("QZDL_SERVICE", sim.url());
    out = RunProgram({QZDL_CLI_BINARY, "check-update"}, status);
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "提示: " + kPrompt + "\n");
}

}  // namespace
}  // namespace qz::test
