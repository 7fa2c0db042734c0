/*
 * Tests the about window offscreen against an application fixture whose view records every address
 * it is asked to open: the window's title, size and owner, its four controls' names, geometry and
 * texts, and the icon image. Further tests check that the address label opens its link only on a
 * left press, and that OpenAboutWindow blocks modally until the button or the close box ends it.
 */
#include "qt/about_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "qt/icons/icon_drawing.h"
#include "small_window_support.h"
#include "support/app_fixture.h"

namespace qz::qt {
namespace {

using test::Control;

class AboutWindowTest : public ::testing::Test {
 protected:
  QWidget owner;
  // The address label shows this service address with a slash appended, as FrameAndControls
  // expects.
  qz::test::AppFixture f{std::string("http://127.0.0.1:9")};
};

TEST_F(AboutWindowTest, FrameAndControls) {
  AboutWindow window(&owner, f.app);
  window.show();
  test::ExpectSmallWindow(window, "关于 VorlixQQ日志下载器", {331, 134}, &owner);
  test::ExpectControls(
      window, {
                  {"图片框1", {3, 9, 32, 32}, ""},
                  {"标签1", {43, 20, 176, 68}, "VorlixQQ空间下载器 v3.2\n\n版权所有 (C) Vorlix 工作室\n\n作者主页："},
                  {"网址", {101, 61, 200, 24}, "http://127.0.0.1:9/"},
                  {"按钮1", {227, 19, 72, 24}, "关 闭"},
              });
  // The picture box shows the program icon's 32-pixel image.
  const QLabel* picture = window.findChild<QLabel*>("图片框1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().toImage(), DrawProgramIcon(32).toImage());
}

TEST_F(AboutWindowTest, AddressOpensOnALeftPressOnly) {
  AboutWindow window(&owner, f.app);
  window.show();
  auto* address = window.findChild<QLabel*>("网址");
  ASSERT_NE(address, nullptr);
  // A right press must leave f.view.opened empty; only the left press adds the address, and the
  // window stays open.
  QTest::mousePress(address, Qt::RightButton);
  EXPECT_TRUE(f.view.opened.empty());
  QTest::mousePress(address, Qt::LeftButton);
  EXPECT_EQ(f.view.opened, std::vector<std::string>{"http://127.0.0.1:9/"});
  EXPECT_TRUE(window.isVisible());
}

TEST_F(AboutWindowTest, OpensModallyAndClosesByButtonOrCloseBox) {
  owner.show();
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    bool seen = false;
    // The handler runs once the dialog is shown modally and closes it, which lets OpenAboutWindow
    // return.
    test::WhenModalShown([&](QDialog* dialog) {
      seen = qobject_cast<AboutWindow*>(dialog) != nullptr;
      if (byButton) dialog->findChild<QPushButton*>("按钮1")->click();
      else dialog->close();
    });
    OpenAboutWindow(&owner, f.app);  // returns once closed
    EXPECT_TRUE(seen);
    // Whichever way it closed, no modal widget is left behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  // Neither closing path opens the address.
  EXPECT_TRUE(f.view.opened.empty());
}

}  // namespace
}  // namespace qz::qt
