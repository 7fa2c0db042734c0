#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "qt/icons/icon_drawing.h"
#include "qt/program_icon.h"
#include "qt/tray_icon.h"
#include "small_window_support.h"

namespace qz::qt {
namespace {

// A stand-in for MainWindow with its size and a minimise box, and a tray icon
// whose commands are recorded.
class TrayTest : public ::testing::Test {
 protected:
  TrayTest() {
    main.resize(639, 656);
    main.move(40, 30);
    main.show();
    tray = new TrayIcon(main, {[this] { commands.push_back("update"); }, [this] { commands.push_back("about"); },
                               [this] { commands.push_back("quit"); }, [this] { commands.push_back("sign-in"); }});
    // Offscreen there is no notification area; these tests play one.
    tray->SetTrayAvailableProbe([this] { return trayThere; });
    tray->InstallTrayIcon();
  }

  QPoint Centred() const { return test::CentredOuterRect(main).topLeft(); }
  bool ShownAndCentred() const {
    return main.isVisible() && !main.isMinimized() && main.frameGeometry().topLeft() == Centred();
  }

  QWidget main;
  TrayIcon* tray = nullptr;  // owned by main
  bool trayThere = true;
  std::vector<std::string> commands;
};

TEST_F(TrayTest, IconCarriesTipAndFourSizes) {
  ASSERT_NE(tray->icon(), nullptr);
  EXPECT_EQ(tray->icon()->toolTip(), QStringLiteral("VorlixQQ空间下载器"));
  const QList<QSize> sizes = tray->icon()->icon().availableSizes();
  for (int size : {48, 32, 24, 16}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  for (int size : kProgramIconSizes) {
    const QImage image = DrawProgramIcon(size).toImage();
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;                  // rounded corner
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;  // drawn body
  }
  // Installing twice keeps the one icon.
  QSystemTrayIcon* first = tray->icon();
  tray->InstallTrayIcon();
  EXPECT_EQ(tray->icon(), first);
}

TEST_F(TrayTest, LeftReleaseTogglesAndShowingCentres) {
  tray->OnTrayEvent(1);
  EXPECT_FALSE(main.isVisible());
  tray->OnTrayEvent(1);
  EXPECT_TRUE(ShownAndCentred());
}

// A double-click on the icon leaves MainWindow shown, centred, however it
// started: shown, hidden in the tray, or sent there by minimising. Qt
// reports it as a Trigger for the first click and a DoubleClick for the
// second.
TEST_F(TrayTest, DoubleClickLeavesTheWindowShown) {
  enum class Start { Shown, Hidden, Minimised };
  for (Start start : {Start::Shown, Start::Hidden, Start::Minimised}) {
    SCOPED_TRACE(static_cast<int>(start));
    main.showNormal();
    if (start == Start::Hidden) main.hide();
    if (start == Start::Minimised) {
      main.showMinimized();
      ASSERT_TRUE(QTest::qWaitFor([this] { return !main.isVisible(); }, test::kPatienceMs)) << "not sent to the tray";
    }
    emit tray->icon()->activated(QSystemTrayIcon::Trigger);
    emit tray->icon()->activated(QSystemTrayIcon::DoubleClick);
    // What the placement changes queued has run, and left the window be.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShownAndCentred());
  }
}

TEST_F(TrayTest, DoubleClickEventShowsAndOtherCodesDoNothing) {
  main.hide();
  tray->OnTrayEvent(2);  // the double-click event shows the window
  EXPECT_TRUE(ShownAndCentred());
  main.move(10, 10);
  const QPoint before = main.pos();
  for (int code : {0, 4, -1}) tray->OnTrayEvent(code);
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.pos(), before);
  EXPECT_TRUE(commands.empty());
}

TEST_F(TrayTest, ActivationReasonsGiveTheirCodes) {
  using Codes = std::vector<int>;
  EXPECT_EQ(TrayEventCodes(QSystemTrayIcon::Trigger), Codes{1});
  // The second click of a double-click: its double-click event alone.
  EXPECT_EQ(TrayEventCodes(QSystemTrayIcon::DoubleClick), Codes{2});
  EXPECT_EQ(TrayEventCodes(QSystemTrayIcon::Context), Codes{3});
  EXPECT_EQ(TrayEventCodes(QSystemTrayIcon::MiddleClick), Codes{});
  EXPECT_EQ(TrayEventCodes(QSystemTrayIcon::Unknown), Codes{});
  // The icon's own signal reaches the handler.
  emit tray->icon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(main.isVisible());
  emit tray->icon()->activated(QSystemTrayIcon::MiddleClick);
  EXPECT_FALSE(main.isVisible());
  emit tray->icon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(main.isVisible());
}

TEST_F(TrayTest, MinimisingHidesAndALeftReleaseRestoresCentred) {
  main.showMinimized();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !main.isVisible(); }, test::kPatienceMs));
  tray->OnTrayEvent(1);
  EXPECT_TRUE(ShownAndCentred());
  // Moving a normal window keeps it shown.
  main.move(10, 10);
  EXPECT_TRUE(main.isVisible());
}

TEST_F(TrayTest, MenuRequestPopsTheMenuBesideThePointer) {
  const QRect screen = main.screen()->geometry();
  const QPoint pointer = screen.center();
  QCursor::setPos(pointer);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == pointer; }, test::kPatienceMs));
  tray->OnTrayEvent(3);
  QMenu* menu = tray->menu();
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, test::kPatienceMs));
  EXPECT_EQ(menu->geometry().left() + menu->width(), pointer.x() - 5);
  EXPECT_EQ(menu->geometry().top(), pointer.y() - 5);
  menu->hide();
  EXPECT_EQ(TrayMenuPosition({100, 200}, {80, 120}), QPoint(15, 195));
}

// The designed seven, with the sign-in entry beside 检查更新.
TEST_F(TrayTest, MenuHasItsEntriesInOrder) {
  const QList<QAction*> actions = tray->menu()->actions();
  QStringList texts;
  for (QAction* a : actions) {
    texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(a->isCheckable());
    EXPECT_TRUE(a->shortcut().isEmpty());
  }
  EXPECT_EQ(texts, (QStringList{"显示程序", "隐藏程序", "-", "检查更新", "登录", "-", "关于程序", "退出程序"}));
  tray->SetSignInText(QStringLiteral("退出登录"));
  EXPECT_EQ(actions[4]->text(), QStringLiteral("退出登录"));
  EXPECT_EQ(tray->menu()->title(), QStringLiteral("托盘菜单"));
}

TEST_F(TrayTest, MenuEntriesRunTheirCommands) {
  const QList<QAction*> a = tray->menu()->actions();
  a[1]->trigger();  // 隐藏程序
  EXPECT_FALSE(main.isVisible());
  a[0]->trigger();  // 显示程序
  EXPECT_TRUE(ShownAndCentred());
  main.move(0, 0);
  a[0]->trigger();  // again on a shown window: centred again
  EXPECT_TRUE(ShownAndCentred());
  a[3]->trigger();
  a[4]->trigger();
  a[6]->trigger();
  a[7]->trigger();
  EXPECT_EQ(commands, (std::vector<std::string>{"update", "sign-in", "about", "quit"}));
}

// Without a notification area nothing may hide the window where no icon can
// bring it back: minimising minimises, 隐藏程序 is not offered, and a window
// hidden when the area goes away comes back.
TEST_F(TrayTest, WithoutANotificationAreaTheWindowStaysReachable) {
  trayThere = false;
  main.showMinimized();
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(main.isMinimized());
  main.showNormal();

  tray->HideMainWindow();
  EXPECT_TRUE(main.isVisible());
  tray->OnTrayEvent(3);
  QMenu* menu = tray->menu();
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, test::kPatienceMs));
  QStringList shown;
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{"显示程序", "检查更新", "登录", "关于程序", "退出程序"}));
  menu->hide();

  // The area is there while the window hides in it, then goes away.
  trayThere = true;
  tray->HideMainWindow();
  EXPECT_FALSE(main.isVisible());
  trayThere = false;
  EXPECT_TRUE(QTest::qWaitFor([this] { return main.isVisible(); }, 4 * TrayIcon::kTrayWatchMs));
  EXPECT_TRUE(ShownAndCentred());
}

TEST(TrayQuit, ExitEntryEndsTheApplicationByDefault) {
  QWidget main;
  auto* tray = new TrayIcon(main, {});
  QTimer::singleShot(0, tray->menu(), [tray] { tray->menu()->actions().back()->trigger(); });
  QTimer guard;  // ends a run the entry failed to end, with another status
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(test::kPatienceMs);
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace qz::qt
