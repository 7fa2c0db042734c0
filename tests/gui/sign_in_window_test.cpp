// Signing in from the window against the simulator's sign-in page: the link
// and the tray entry open the sign-in window, the page signs in, the window
// closes by itself, the session is the window's, the title bar names the
// QQ, 记住登录 keeps the session in a private file and 退出登录 forgets it.
// Refused while an action runs, like the buttons.
//
// With QZDL_GRAB_DIR set, the main window and the sign-in window are drawn
// to PNG files there for a look.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QLineEdit>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "main_window_fixture.h"
#include "qt/hyperlink.h"
#include "qt/sign_in_commands.h"
#include "qt/sign_in_window.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"
#include "qt/tray_hooks.h"
#include "qt/tray_icon.h"
#include "session/session_store.h"
#include "small_window_support.h"
#include "support/env_override.h"
#include "support/temp_dir.h"
#include "support/make_cookie.h"

namespace qz::qt::test {
namespace {

namespace fs = std::filesystem;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

int ModeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The result of a script in `page`, waited for (bounded); invalid when the
// script gave nothing or the page never answered.
QVariant RunScript(QWebEnginePage* page, const QString& script) {
  bool done = false;
  QVariant result;
  page->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, kPatienceMs)) ADD_FAILURE() << "the page ran no script";
  return result;
}

void Grab(QWidget& widget, const char* name) {
  const QByteArray folder = qgetenv("QZDL_GRAB_DIR");
  if (folder.isEmpty()) return;
  EXPECT_TRUE(widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png")) << name;
}

class SignInWindowTest : public SimMainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SimMainWindowFixture::SetUp());
    ASSERT_FALSE(config_.path().empty());
    ASSERT_NO_FATAL_FAILURE(OpenWindow(Sim().url()));
  }
  void TearDown() override {
    release_ = true;
    SimMainWindowFixture::TearDown();
  }

  SignInCommands& Commands() { return W().signIn(); }
  std::string SessionFile() const { return config_.path() + "/qzdl/session"; }
  QString SignedOutTitle() const { return U(MainWindow::kTitle); }

  // Presses the link and waits until the sign-in window shows the
  // simulator's page with its number field and button.
  SignInWindow* OpenSignIn() {
    QTest::mousePress(W().登录, Qt::LeftButton);
    SignInWindow* window = Commands().OpenWindow();
    if (!window) {
      ADD_FAILURE() << "登录 opened no window";
      return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window, kPatienceMs));
    QWebEnginePage* page = window->browser()->page();
    const bool ready = QTest::qWaitFor(
        [&] { return RunScript(page, "!!document.getElementById('uin') && !!document.getElementById('go')").toBool(); },
        kPatienceMs);
    EXPECT_TRUE(ready) << "the sign-in page did not show its field and button: "
                       << window->browser()->url().toString().toStdString();
    return ready ? window : nullptr;
  }

  // Types `uin` into the page's field and presses its button, as a person
  // would; the page does the rest.
  void SignInOnPage(SignInWindow* window, const char* uin, bool remember) {
    window->rememberBox()->setChecked(remember);
    RunScript(window->browser()->page(), QStringLiteral("document.getElementById('uin').value = '%1';"
                                                        "document.getElementById('go').click(); true")
                                             .arg(U(uin)));
  }

  bool WaitUntilClosed() {
    return QTest::qWaitFor([this] { return Commands().OpenWindow() == nullptr; }, kPatienceMs);
  }

  // An action that runs until the test lets it end.
  void StartBlockingAction() {
    release_ = false;
    ASSERT_TRUE(W().RunAction([this] {
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }));
  }

  qz::test::TempDir config_{"qzdl-config"};
  qz::test::EnvOverride configHome_{"XDG_CONFIG_HOME", config_.path()};
  std::atomic<bool> release_{true};
};

TEST_F(SignInWindowTest, SignInRememberedThenSignOut) {
  EXPECT_EQ(W().windowTitle(), SignedOutTitle());
  EXPECT_EQ(W().登录->text(), U("登录"));
  Grab(W(), "main-window-signed-out");

  SignInWindow* window = OpenSignIn();
  ASSERT_NE(window, nullptr);
  // The page's own browser: nothing of it is on disk.
  EXPECT_TRUE(window->browser()->page()->profile()->isOffTheRecord());
  EXPECT_FALSE(window->rememberBox()->isChecked());
  EXPECT_EQ(window->rememberBox()->text(), U("记住登录"));
  EXPECT_TRUE(window->isModal());
  Grab(*window, "sign-in-window");

  SignInOnPage(window, "10001", /*remember=*/true);
  ASSERT_TRUE(WaitUntilClosed()) << "the window stayed open after signing in";

  const Session& session = App().session;
  EXPECT_EQ(session.Uin(), "10001");
  EXPECT_FALSE(session.Value("uin").empty());
  EXPECT_FALSE(session.Value("p_skey").empty());
  EXPECT_EQ(W().windowTitle(), SignedOutTitle() + U(" - 已登录QQ：10001"));
  EXPECT_EQ(W().登录->text(), U("退出登录"));
  Grab(W(), "main-window-signed-in");

  ASSERT_TRUE(fs::exists(SessionFile()));
  EXPECT_EQ(ModeOf(SessionFile()), 0600);
  const SessionStore::Loaded stored = SessionStore(config_.path() + "/qzdl").Load(0);
  ASSERT_EQ(stored.outcome, SessionStore::Outcome::Done);
  EXPECT_EQ(stored.session.Uin(), "10001");
  EXPECT_EQ(RequestToken(stored.session), RequestToken(session));

  QTest::mousePress(W().登录, Qt::LeftButton);
  EXPECT_TRUE(App().session.empty());
  EXPECT_FALSE(fs::exists(fs::symlink_status(SessionFile())));
  EXPECT_EQ(W().windowTitle(), SignedOutTitle());
  EXPECT_EQ(W().登录->text(), U("登录"));
}

TEST_F(SignInWindowTest, NotRememberedLeavesNoFileAndRemovesAnOlderOne) {
  // A session stored at an earlier run, then signed out of by hand-editing
  // nothing: signing in without 记住登录 must not let it come back later.
  Session older;
  for (const auto& [name, value] : {std::pair{"uin", "o0020002"}, std::pair{"skey", "@old"}})
    older.Set(qz::test::MakeCookie(".qq.com", name, value));
  ASSERT_EQ(SessionStore(config_.path() + "/qzdl").Save(older), SessionStore::Outcome::Done);

  SignInWindow* window = OpenSignIn();
  ASSERT_NE(window, nullptr);
  SignInOnPage(window, "20016", /*remember=*/false);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(App().session.Uin(), "20016");
  EXPECT_EQ(W().windowTitle(), SignedOutTitle() + U(" - 已登录QQ：20016"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(SessionFile())));
}

TEST_F(SignInWindowTest, ClosingTheWindowSignsNobodyIn) {
  SignInWindow* window = OpenSignIn();
  ASSERT_NE(window, nullptr);
  // No action may start while it is open: the session could change under it.
  EXPECT_FALSE(W().RunAction([] {}));
  window->close();
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_TRUE(App().session.empty());
  EXPECT_EQ(W().windowTitle(), SignedOutTitle());
  EXPECT_EQ(W().登录->text(), U("登录"));
  EXPECT_FALSE(fs::exists(SessionFile()));
  EXPECT_TRUE(W().RunAction([] {}));
  WaitForAction();
}

// A mistyped number leads to the service's error page; 返回登录页 brings the
// sign-in page back, and signing in from it still works. The button is only
// offered away from the sign-in page.
TEST_F(SignInWindowTest, TheServicesErrorPageHasAWayBack) {
  SignInWindow* window = OpenSignIn();
  ASSERT_NE(window, nullptr);
  QPushButton* back = window->backButton();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), U("返回登录页"));
  EXPECT_EQ(back->objectName(), U("返回登录页"));
  EXPECT_FALSE(back->isEnabled()) << "offered on the sign-in page itself";
  EXPECT_FALSE(back->geometry().intersects(window->browser()->geometry()));
  EXPECT_FALSE(back->geometry().intersects(window->rememberBox()->geometry()));

  SignInOnPage(window, "12ab", /*remember=*/false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return back->isEnabled(); }, kPatienceMs))
      << "no way back from " << window->browser()->url().toString().toStdString();
  EXPECT_FALSE(RunScript(window->browser()->page(), "!!document.getElementById('go')").toBool());
  EXPECT_TRUE(App().session.empty());

  QTest::mouseClick(back, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return RunScript(window->browser()->page(), "!!document.getElementById('go')").toBool(); }, kPatienceMs))
      << "the sign-in page did not come back";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !back->isEnabled(); }, kPatienceMs));

  SignInOnPage(window, "10001", /*remember=*/false);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(App().session.Uin(), "10001");
}

// Esc closes the window, signing nobody in, also while the page (its number
// field) has the keyboard focus and would otherwise take the key itself.
TEST_F(SignInWindowTest, EscClosesTheWindowWhileThePageHasTheFocus) {
  SignInWindow* window = OpenSignIn();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  window->browser()->setFocus();
  RunScript(window->browser()->page(), "document.getElementById('uin').focus(); true");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return RunScript(window->browser()->page(), "document.activeElement.id").toString() == U("uin"); },
      kPatienceMs));
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  ASSERT_TRUE(window->browser()->isAncestorOf(focused) || focused == window->browser())
      << "the focus is on " << focused->metaObject()->className();
  QTest::keyClick(focused, Qt::Key_Escape);
  ASSERT_TRUE(WaitUntilClosed()) << "Esc left the window open";
  EXPECT_TRUE(App().session.empty());
  EXPECT_EQ(W().windowTitle(), SignedOutTitle());
}

TEST_F(SignInWindowTest, RefusedWhileAnActionRuns) {
  ASSERT_NO_FATAL_FAILURE(StartBlockingAction());
  QTest::mousePress(W().登录, Qt::LeftButton);
  EXPECT_EQ(Commands().OpenWindow(), nullptr);
  EXPECT_FALSE(Commands().Toggle());
  release_ = true;
  WaitForAction();

  // Signed in, 退出登录 is refused the same way.
  SignInWindow* window = OpenSignIn();
  ASSERT_NE(window, nullptr);
  SignInOnPage(window, "10001", false);
  ASSERT_TRUE(WaitUntilClosed());
  ASSERT_FALSE(App().session.empty());
  ASSERT_NO_FATAL_FAILURE(StartBlockingAction());
  QTest::mousePress(W().登录, Qt::LeftButton);
  EXPECT_FALSE(Commands().Toggle());
  EXPECT_EQ(App().session.Uin(), "10001");
  release_ = true;
  WaitForAction();
}

TEST_F(SignInWindowTest, TheTrayEntryFollowsAndSignsIn) {
  TrayIcon* tray = AddTrayAndUpdateCheck(W(), App());
  QAction* entry = nullptr;
  for (QAction* a : tray->menu()->actions())
    if (a->text() == U("登录")) entry = a;
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  SignInWindow* window = Commands().OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return RunScript(window->browser()->page(), "!!document.getElementById('go')").toBool(); }, kPatienceMs));
  SignInOnPage(window, "10001", false);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(entry->text(), U("退出登录"));
  entry->trigger();
  EXPECT_TRUE(App().session.empty());
  EXPECT_EQ(entry->text(), U("登录"));
}

TEST_F(SignInWindowTest, AtStartTheRememberedSessionHoldsUnlessOthersCouldReadIt) {
  Session stored;
  for (const auto& [name, value] : {std::pair{"uin", "o0010001"}, std::pair{"p_skey", "pk"}})
    stored.Set(qz::test::MakeCookie(".qq.com", name, value));
  ASSERT_EQ(SessionStore(config_.path() + "/qzdl").Save(stored), SessionStore::Outcome::Done);
  Commands().LoadStored();
  EXPECT_EQ(App().session.Uin(), "10001");
  EXPECT_EQ(W().windowTitle(), SignedOutTitle() + U(" - 已登录QQ：10001"));
  EXPECT_EQ(W().登录->text(), U("退出登录"));

  QTest::mousePress(W().登录, Qt::LeftButton);  // 退出登录
  ASSERT_EQ(SessionStore(config_.path() + "/qzdl").Save(stored), SessionStore::Outcome::Done);
  ASSERT_EQ(chmod(SessionFile().c_str(), 0644), 0);
  Commands().LoadStored();
  EXPECT_TRUE(App().session.empty());
  EXPECT_EQ(W().windowTitle(), SignedOutTitle());
  EXPECT_EQ(W().状态条1->currentMessage(), U("保存的登录文件不属于当前用户或可被他人读写，未载入"));
  EXPECT_TRUE(fs::exists(SessionFile())) << "a file not believed is left alone";
}

// Once the service says the session has ended, the window stops claiming
// it: the title bar drops the signed-in QQ, the link offers 登录 again and
// the remembered session, which cannot come back, is forgotten.
TEST_F(SignInWindowTest, ASessionTheServiceEndedIsDropped) {
  Session stored;
  for (const auto& [name, value] : {std::pair{"uin", "o0010001"}, std::pair{"p_skey", "pk"}})
    stored.Set(qz::test::MakeCookie(".qq.com", name, value));
  ASSERT_EQ(SessionStore(config_.path() + "/qzdl").Save(stored), SessionStore::Outcome::Done);
  Commands().LoadStored();
  ASSERT_EQ(W().windowTitle(), SignedOutTitle() + U(" - 已登录QQ：10001"));

  Sim().AddFault("get_abs=signed-out");
  W().编辑框1->setText("10001");
  Click(W().查看日志);
  Sim().ClearFaults();
  EXPECT_EQ(boxes, (std::vector<Box>{{"错误", "登录已失效，请重新登录"}}));
  EXPECT_EQ(W().windowTitle(), SignedOutTitle());
  EXPECT_EQ(W().登录->text(), U("登录"));
  EXPECT_TRUE(App().session.empty());
  EXPECT_FALSE(fs::exists(fs::symlink_status(SessionFile())));
  EXPECT_EQ(W().状态条1->currentMessage(), U("登录已失效，请重新登录"));
}

// The link sits in the free space left of 使用说明, over no tab and no
// designed control, and takes its own clicks.
TEST_F(SignInWindowTest, TheLinkCoversNothing) {
  const QRect link = W().登录->geometry();
  for (QWidget* designed : {static_cast<QWidget*>(W().使用说明), static_cast<QWidget*>(W().联系作者),
                            static_cast<QWidget*>(W().浏览), static_cast<QWidget*>(W().保存位置)})
    EXPECT_FALSE(link.intersects(designed->geometry())) << designed->objectName().toStdString();
  QTabBar* bar = W().选择夹1->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < bar->count(); ++i) {
    const QRect tab(bar->mapTo(&W(), bar->tabRect(i).topLeft()), bar->tabRect(i).size());
    EXPECT_FALSE(link.intersects(tab)) << i;
  }
  for (const QPoint& inside : {link.center(), link.bottomRight() - QPoint(4, 4)}) {
    QWidget* hit = W().childAt(inside);
    EXPECT_EQ(hit, W().登录);
  }
}

}  // namespace
}  // namespace qz::qt::test
