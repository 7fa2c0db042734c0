// The tray, the update check and the two hyperlinks on the real MainWindow,
// with message boxes and the shell intercepted.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "event_spy.h"
#include "qt/about_window.h"
#include "qt/help_window.h"
#include "qt/hyperlink.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"
#include "qt/shell_services.h"
#include "qt/status_strip.h"
#include "qt/tray_hooks.h"
#include "qt/tray_icon.h"
#include "qt/update_window.h"
#include "small_window_support.h"
#include "support/sim_server.h"

namespace qz::qt {
namespace {

using qz::test::SimServer;

using test::EventSpy;

class TrayOnMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageInterceptor([this](const std::string&, const std::string& text) {
      notices.push_back(text);
      return true;
    });
    SetShellOpenInterceptor([this](const std::string& asBuilt, const QUrl&) {
      opened.push_back(asBuilt);
      return true;
    });
  }
  void TearDown() override {
    window.reset();
    SetMessageInterceptor({});
    SetShellOpenInterceptor({});
  }

  // MainWindow against a simulator publishing `version`, wired as the
  // program wires it, shown but not yet through its creation handler.
  void Start(const std::string& version) {
    sim = std::make_unique<SimServer>(std::vector<std::string>{"--version", version});
    ASSERT_TRUE(sim->running());
    app = std::make_unique<AppContext>(view, http, ServiceHosts(sim->url()));
    window = std::make_unique<MainWindow>(*app, view);
    tray = AddTrayAndUpdateCheck(*window, *app);
    tray->SetTrayAvailableProbe([] { return true; });  // offscreen has none; play one
    window->show();
  }
  // The start-up check runs in the background; this waits for its end.
  void WaitForStartupCheck() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !StartupCheckRunning(*window); }, test::kPatienceMs));
  }
  // The menu's 检查更新 is an action on the worker thread.
  void WaitForAction() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->ActionRunning(); }, test::kPatienceMs));
  }
  QAction* MenuEntry(const char* text) const {
    for (QAction* a : tray->menu()->actions())
      if (a->text() == QString::fromUtf8(text)) return a;
    ADD_FAILURE() << text;
    return nullptr;
  }

  std::unique_ptr<SimServer> sim;
  QtView view;
  HttpClient http;
  std::unique_ptr<AppContext> app;
  std::unique_ptr<MainWindow> window;
  TrayIcon* tray = nullptr;
  std::vector<std::string> notices, opened;  // UTF-8
};

TEST_F(TrayOnMainWindowTest, StartupWithANewerVersionInstallsTheTrayThenPromptsThenDisables) {
  Start("3.3");
  bool trayBeforePrompt = false, enabledDuringPrompt = false;
  test::WhenModalShown([&](QDialog* dialog) {
    trayBeforePrompt = tray->icon() != nullptr;
    enabledDuringPrompt = window->isEnabled();
    EXPECT_NE(qobject_cast<UpdateWindow*>(dialog), nullptr);
    EXPECT_EQ(dialog->parentWidget(), window.get());
    dialog->findChild<QPushButton*>("按钮2")->click();
  });
  window->OnMainWindowCreated();
  WaitForStartupCheck();
  EXPECT_TRUE(trayBeforePrompt);
  EXPECT_TRUE(enabledDuringPrompt);
  EXPECT_FALSE(window->isEnabled());
  // The status bar says why nothing answers.
  const QString why = QString::fromUtf8("发现新版本，请更新后使用");
  EXPECT_EQ(window->状态条1->currentMessage(), why);
  EXPECT_TRUE(notices.empty());
  // The tray stays usable: its menu opens over the disabled window, and the
  // menu check prompts again and changes nothing.
  tray->OnTrayEvent(3);
  ASSERT_TRUE(QTest::qWaitFor([this] { return tray->menu()->isVisible(); }, test::kPatienceMs));
  EXPECT_TRUE(tray->menu()->isEnabled());
  tray->menu()->hide();
  test::WhenModalShown([](QDialog* dialog) { dialog->close(); });
  MenuEntry("检查更新")->trigger();
  WaitForAction();
  EXPECT_FALSE(window->isEnabled());
  EXPECT_EQ(window->状态条1->currentMessage(), why);
}

// The window is drawn and answers at once, whatever the publisher's delay:
// the prompt comes when the answer does.
TEST_F(TrayOnMainWindowTest, StartupCheckWaitsInTheBackground) {
  Start("3.3");
  sim->AddFault("updata\\.html=latency:3000");
  bool prompted = false;
  test::WhenModalShown([&](QDialog* dialog) {
    prompted = true;
    dialog->close();
  });
  window->OnMainWindowCreated();
  // Still waiting for the publisher, the window paints and takes clicks.
  ASSERT_TRUE(StartupCheckRunning(*window));
  bool painted = false;
  EventSpy spy(*window, QEvent::Paint, [&] { painted = StartupCheckRunning(*window); });
  window->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return spy.seen > 0; }, 10000));
  EXPECT_TRUE(painted);
  EXPECT_FALSE(prompted);
  WaitForStartupCheck();
  EXPECT_TRUE(prompted);
  EXPECT_FALSE(window->isEnabled());
}

// With MainWindow disabled by the start-up prompt, the windows the tray
// opens over it still take clicks.
TEST_F(TrayOnMainWindowTest, AboutFromTheTrayWorksOverADisabledWindow) {
  Start("3.2");
  window->setEnabled(false);
  bool usable = false;
  test::WhenModalShown([&](QDialog* dialog) {
    auto* close = dialog->findChild<QPushButton*>("按钮1");
    usable = dialog->isEnabled() && close && close->isEnabled();
    QTest::mouseClick(close, Qt::LeftButton);
  });
  MenuEntry("关于程序")->trigger();
  EXPECT_TRUE(usable);
}

TEST_F(TrayOnMainWindowTest, StartupWithoutANewerVersionShowsNothing) {
  Start("3.2");
  window->OnMainWindowCreated();
  WaitForStartupCheck();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_NE(tray->icon(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(notices.empty());
  MenuEntry("检查更新")->trigger();
  WaitForAction();
  EXPECT_EQ(notices, std::vector<std::string>{"已经是最新版本，无需更新！"});
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(TrayOnMainWindowTest, MenuCheckWithANewerVersionLeavesTheWindowUsable) {
  Start("3.2");
  window->OnMainWindowCreated();
  WaitForStartupCheck();
  sim->SetVersion("3.3");
  test::WhenModalShown([](QDialog* dialog) { dialog->findChild<QPushButton*>("按钮1")->click(); });
  MenuEntry("检查更新")->trigger();
  WaitForAction();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(opened, std::vector<std::string>{sim->url() + "/"});
}

TEST_F(TrayOnMainWindowTest, WindowIconIsTheProgramIcon) {
  Start("3.2");
  const QList<QSize> sizes = window->windowIcon().availableSizes();
  for (int size : {48, 32, 24, 16}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

// A window manager that minimises AboutWindow together with MainWindow:
// the tray brings both back, so MainWindow does not return dead to input
// under a modal window nobody can reach.
TEST_F(TrayOnMainWindowTest, ShowingTheWindowBringsBackAMinimisedModalWindow) {
  Start("3.2");
  window->OnMainWindowCreated();
  WaitForStartupCheck();
  bool restored = false, closed = false;
  test::WhenModalShown([&](QDialog* dialog) {
    dialog->showMinimized();
    window->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, test::kPatienceMs));
    tray->OnTrayEvent(1);
    EXPECT_TRUE(window->isVisible());
    restored = !dialog->isMinimized() && dialog->isVisible();
    closed = dialog->close();
  });
  MenuEntry("关于程序")->trigger();
  EXPECT_TRUE(restored);
  EXPECT_TRUE(closed);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TrayOnMainWindowTest, MinimisingSendsTheWindowToTheTray) {
  Start("3.2");
  window->OnMainWindowCreated();
  WaitForStartupCheck();
  window->move(0, 0);
  window->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, test::kPatienceMs));
  tray->OnTrayEvent(1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(window->frameGeometry(), test::CentredOuterRect(*window));
}

TEST_F(TrayOnMainWindowTest, HyperlinksActOnALeftPress) {
  Start("3.2");
  QTest::mousePress(window->联系作者, Qt::RightButton);
  QTest::mousePress(window->使用说明, Qt::RightButton);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  QTest::mousePress(window->联系作者, Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<std::string>{sim->url() + "/msgrd?v=3&uin=10000&site=qq&menu=yes"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  bool help = false;
  test::WhenModalShown([&](QDialog* dialog) {
    help = qobject_cast<HelpWindow*>(dialog) != nullptr && dialog->parentWidget() == window.get();
    dialog->close();
  });
  QTest::mousePress(window->使用说明, Qt::LeftButton);
  EXPECT_TRUE(help);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TrayOnMainWindowTest, AboutEntryOpensAboutWindow) {
  Start("3.2");
  bool about = false;
  test::WhenModalShown([&](QDialog* dialog) {
    about = qobject_cast<AboutWindow*>(dialog) != nullptr && dialog->parentWidget() == window.get();
    dialog->findChild<QPushButton*>("按钮1")->click();
  });
  MenuEntry("关于程序")->trigger();
  EXPECT_TRUE(about);
}

TEST_F(TrayOnMainWindowTest, ClosingABoxWhileHiddenInTheTrayDoesNotEndTheProgram) {
  // Only closing MainWindow ends the program; a notice or a small window
  // closed while MainWindow sits in the tray is not the last window. Qt only
  // acts on a last window inside the application's run, so the test runs there.
  Start("3.2");
  window->OnMainWindowCreated();
  WaitForStartupCheck();
  tray->HideMainWindow();
  SetMessageInterceptor({});  // the real notice box
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  int boxes = 0;
  auto closeIt = [&boxes](QDialog* dialog) {
    ++boxes;
    dialog->close();
  };
  QTimer::singleShot(0, window.get(), [&] {
    test::WhenModalShown(closeIt);
    MenuEntry("检查更新")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes == 1 && !window->ActionRunning(); }, test::kPatienceMs));
    test::WhenModalShown(closeIt);
    MenuEntry("关于程序")->trigger();
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
  });
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(lastClosed.count(), 0);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace qz::qt
