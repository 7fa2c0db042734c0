/*
 * Checks the update prompt offscreen: its frame and controls, and what StartupUpdateCheck and
 * MenuUpdateCheck do against a simulated service that reports version 3.3 or 3.2. For each check
 * path and each way of closing, a hook set with WhenModalShown inspects the open dialog and then
 * closes it. Afterwards the test checks whether MainWindow is still enabled, which pages were
 * opened and which notices were given. Only 按钮1 opens the home page, and with no newer version
 * only the menu check leaves a notice.
 */
#include "qt/update_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "small_window_support.h"
#include "support/app_fixture.h"

namespace qz::qt {
namespace {

using qz::test::AppFixture;
using qz::test::SimServer;

TEST(UpdateWindow, FrameAndControls) {
  QWidget owner;
  AppFixture f(std::string("http://127.0.0.1:9"));
  UpdateWindow window(&owner, f.app);
  window.show();
  test::ExpectSmallWindow(window, "VorlixQQ日志下载器更新程序", {302, 170}, &owner);
  test::ExpectControls(window, {
                                   {"标签1", {8, 24, 280, 40}, "检测到 VorlixQQ下载器 有新的版本，是否现在更新？"},
                                   {"按钮1", {32, 80, 80, 32}, "确定"},
                                   {"按钮2", {176, 80, 80, 32}, "取消"},
                               });
}

// How the prompt is closed, and whether the home page is then opened.
struct Closing {
  const char* how;
  bool opensHome;
};
const Closing kClosings[] = {{"按钮1", true}, {"按钮2", false}, {"close box", false}};

// The close box has no widget to find, so that case calls close() directly; the others click the
// button found by its object name.
void CloseBy(QDialog* dialog, const Closing& c) {
  if (std::string(c.how) == "close box") dialog->close();
  else dialog->findChild<QPushButton*>(QString::fromUtf8(c.how))->click();
}

class UpdatePathsTest : public ::testing::Test {
 protected:
  UpdatePathsTest() { main.show(); }
  QWidget main;  // stands in for MainWindow
};

// A newer version opens the prompt over MainWindow whichever way it is
// closed; after it, the start-up check leaves MainWindow disabled and the
// menu check leaves it usable.
TEST_F(UpdatePathsTest, NewerVersionPromptsAndOnlyStartupDisables) {
  struct Path {
    const char* name;
    void (*check)(AppContext&, UpdatePrompt&);
    bool enabledAfter;
  } paths[] = {{"start-up", StartupUpdateCheck, false}, {"menu", MenuUpdateCheck, true}};
  SimServer sim({"--version", "3.3"});
  ASSERT_TRUE(sim.running());
  for (const auto& path : paths) {
    for (const auto& c : kClosings) {
      SCOPED_TRACE(std::string(path.name) + " / " + c.how);
      // Reset before every case, because the start-up path leaves main disabled and each case must
      // begin with it usable.
      main.setEnabled(true);
      AppFixture f(sim);
      WindowUpdatePrompt prompt(main, f.app);
      bool shown = false, enabledDuringPrompt = false;
      // The hook runs inside the prompt's modal loop and has to close the dialog, or path.check
      // would not return.
      test::WhenModalShown([&](QDialog* dialog) {
        shown = qobject_cast<UpdateWindow*>(dialog) != nullptr && dialog->parentWidget() == &main;
        enabledDuringPrompt = main.isEnabled();
        CloseBy(dialog, c);
      });
      path.check(f.app, prompt);
      EXPECT_TRUE(shown);
      EXPECT_TRUE(enabledDuringPrompt);
      EXPECT_EQ(main.isEnabled(), path.enabledAfter);
      EXPECT_EQ(f.view.opened, c.opensHome ? std::vector<std::string>{sim.url() + "/"} : std::vector<std::string>{});
      EXPECT_TRUE(f.view.notices.empty());
    }
  }
}

TEST_F(UpdatePathsTest, NoNewerVersionShowsNoPrompt) {
  SimServer sim({"--version", "3.2"});
  ASSERT_TRUE(sim.running());
  AppFixture f(sim);
  WindowUpdatePrompt prompt(main, f.app);
  // The start-up check stays silent when the version is current; only the menu check below gives a
  // notice.
  StartupUpdateCheck(f.app, prompt);
  EXPECT_TRUE(main.isEnabled());
  EXPECT_TRUE(f.view.notices.empty());
  MenuUpdateCheck(f.app, prompt);
  EXPECT_TRUE(main.isEnabled());
  EXPECT_EQ(f.view.notices, std::vector<std::string>{"已经是最新版本，无需更新！"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace qz::qt
