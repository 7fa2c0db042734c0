// MainWindow with the keyboard alone: Tab walks the controls of the page
// shown in reading order and back again with Shift+Tab (never into a list
// that lies behind another), and every control that takes the focus shows
// it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "qt/tab_control.h"
#include "small_window_support.h"

namespace qz::qt::test {
namespace {

constexpr const char* kNoService = "http://127.0.0.1:9";
// The tab strip of 选择夹1 has no name of its own; the walk calls it so.
constexpr const char* kTabStrip = "选择夹1 tabs";

// The order Tab takes on each page, starting in the QQ box: the window's row
// at the top, the tab strip, then the page's controls from top to bottom and
// left to right, and 到下载目录 last, at the right end of the bottom row. One
// more Tab comes back to the QQ box.
struct TabCase {
  const char* label;
  int page;
  std::vector<const char*> order;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.label; }

// A walk as one line, so a failure reads as the names in order.
std::string Walk(const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& name : names) line += (line.empty() ? "" : " > ") + name;
  return line;
}

const TabCase kTabCases[] = {
    {"BlogPage",
     0,
     {"编辑框1", "保存位置", "浏览", kTabStrip, "查看日志", "超级列表框_日志", "选择框1", "下载", "保存为文本",
      "生成CHM", "到目录"}},
    {"AlbumPage",
     1,
     {"编辑框1", "保存位置", "浏览", kTabStrip, "查看相册", "超级列表框_相册", "超级列表框_相片", "下载1", "到目录"}},
    {"VideoPage", 2, {"编辑框1", "保存位置", "浏览", kTabStrip, "查看视频", "超级列表框_视频", "到目录"}},
    {"MoodPage",
     3,
     {"编辑框1", "保存位置", "浏览", kTabStrip, "查看说说列表", "超级列表框_说说", "下载说说", "下载留言板", "到目录"}},
};

class KeyboardTest : public MainWindowFixture, public ::testing::WithParamInterface<TabCase> {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    MakeWindow(kNoService);
  }

  // Shows the window on page `page`, active, with the focus in the QQ box.
  void ShowOnPage(int page) {
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    W().选择夹1->setCurrentIndex(page);
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W(), kPatienceMs)) << "the main window did not become active";
    W().编辑框1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return W().编辑框1->hasFocus(); }, kPatienceMs)) << "no focus in 编辑框1";
  }

  std::string NameOf(const QWidget* widget) {
    if (!widget) return "(nothing)";
    if (widget == W().选择夹1->tabBar()) return kTabStrip;
    return widget->objectName().isEmpty() ? std::string("a ") + widget->metaObject()->className()
                                          : widget->objectName().toStdString();
  }

  std::string FocusName() { return NameOf(QApplication::focusWidget()); }

  // Presses `key` where the focus is; returns where the focus went.
  std::string Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return NameOf(nullptr);
    QTest::keyClick(focus, key, modifiers);
    return FocusName();
  }
};

TEST_P(KeyboardTest, TabWalksThePageInReadingOrder) {
  const TabCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowOnPage(c.page));

  std::vector<std::string> expected(c.order.begin(), c.order.end());
  expected.push_back(c.order.front());
  std::vector<std::string> forward = {FocusName()};
  for (size_t i = 1; i < expected.size(); ++i) forward.push_back(Press(Qt::Key_Tab));
  EXPECT_EQ(Walk(forward), Walk(expected)) << "Tab";

  std::vector<std::string> back = {FocusName()};
  for (size_t i = 1; i < expected.size(); ++i) back.push_back(Press(Qt::Key_Backtab, Qt::ShiftModifier));
  EXPECT_EQ(Walk(back), Walk({expected.rbegin(), expected.rend()})) << "Shift+Tab";
}

// A control with the focus looks different from the same control without
// it. The walk goes by Tab, as a person does (styles show the focus after a
// key has moved it, not after a click): each control is grabbed as Tab
// reaches it and again once Tab has left it, and the two pictures differ.
TEST_P(KeyboardTest, FocusIsVisibleOnEveryControl) {
  const TabCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowOnPage(c.page));
  // Tab once around first, so the window has seen a key move the focus
  // before the first control is grabbed.
  for (size_t i = 0; i < c.order.size(); ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), c.order.front());

  std::map<std::string, QImage> focused;
  std::map<std::string, QImage> left;
  for (size_t i = 0; i < c.order.size(); ++i) {
    QWidget* control = QApplication::focusWidget();
    ASSERT_NE(control, nullptr);
    const std::string name = NameOf(control);
    focused[name] = control->grab().toImage();
    Press(Qt::Key_Tab);
    left[name] = control->grab().toImage();
  }
  for (const char* name : c.order) {
    ASSERT_TRUE(focused.count(name)) << name << " never had the focus";
    EXPECT_NE(focused[name], left[name]) << name << " looks the same with and without the focus";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, KeyboardTest, ::testing::ValuesIn(kTabCases),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qz::qt::test
