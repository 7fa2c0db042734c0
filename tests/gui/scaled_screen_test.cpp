// MainWindow on a 1920 x 1080 screen at 2x scaling, where the screen is
// 960 x 540 in the window's own pixels and so lower than the window: the
// window must still show its title bar, never place it above the screen.
// This program makes that screen itself (the offscreen platform reads its
// screens from a file), so it has its own main.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "qt/main_window.h"
#include "qt/report_view.h"
#include "qt/qt_view.h"
#include "qt/tray_icon.h"
#include "shell/app_context.h"
#include "small_window_support.h"
#include "support/offscreen_environment.h"
#include "support/temp_dir.h"

namespace qz::qt {
namespace {

// The frame lies inside the screen's available area wherever it fits, and
// its top-left corner (the title bar) always does.
void ExpectTitleBarOnScreen(const QWidget& window, const char* when) {
  SCOPED_TRACE(when);
  const QRect frame = window.frameGeometry();
  const QRect available = window.screen()->availableGeometry();
  EXPECT_GE(frame.top(), available.top()) << "the title bar is above the screen";
  EXPECT_GE(frame.left(), available.left());
  EXPECT_LE(frame.right(), available.right()) << "narrower than the screen, yet past its right edge";
  // Centred across, at the top since it is lower than the screen.
  EXPECT_EQ(frame.left(), available.left() + (available.width() - frame.width()) / 2);
  EXPECT_EQ(frame.top(), available.top());
}

TEST(ScaledScreenTest, MainWindowShowsItsTitleBar) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 960, 540)) << "not a 1920 x 1080 screen at 2x";
  ASSERT_EQ(screen->devicePixelRatio(), 2.0);

  QtView view;
  HttpClient http;
  AppContext app(view, http, ServiceHosts("http://127.0.0.1:9"));
  MainWindow window(app, view);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kPatienceMs));
  ExpectTitleBarOnScreen(window, "shown");

  // Brought back from the tray: placed the same way.
  TrayIcon tray(window, {});
  tray.SetTrayAvailableProbe([] { return true; });
  window.move(100, -200);
  tray.HideMainWindow();
  ASSERT_FALSE(window.isVisible());
  tray.OnTrayEvent(1);
  ExpectTitleBarOnScreen(window, "shown again from the tray");
}

// At 2x the blog list's frame is two pixels wide and the style draws only
// one of them: the picture queue behind it must not show through there, nor
// anywhere else on page 1.
TEST(ScaledScreenTest, NothingOfThePictureQueueShows) {
  QtView view;
  HttpClient http;
  AppContext app(view, http, ServiceHosts("http://127.0.0.1:9"));
  for (int r = 0; r < 30; ++r) app.lists.pictureQueue.AppendRow();
  MainWindow window(app, view);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kPatienceMs));
  const QImage with = window.grab().toImage();
  ASSERT_EQ(with.devicePixelRatio(), 2.0);
  window.超级列表框2->hide();
  const QImage without = window.grab().toImage();
  EXPECT_EQ(with, without) << "pixels of the picture queue show on page 1";
}

}  // namespace
}  // namespace qz::qt

int main(int argc, char** argv) {
  // One 1920 x 1080 screen, scaled 2x.
  const qz::test::TempDir dir("qzdl-screen");
  const std::string config = dir.path() + "/screens.json";
  std::ofstream(config) << R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  setenv("QT_SCALE_FACTOR", "2", 1);
  qz::test::UseOffscreenEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
