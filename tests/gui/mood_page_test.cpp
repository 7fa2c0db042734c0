// The short-post page offscreen: its buttons run the core's actions on the
// window's own controls. Message boxes are intercepted.

#include <QLineEdit>
#include <QPushButton>

#include "main_window_fixture.h"
#include "platform/gbk.h"
#include "qt/report_view.h"
#include "qt/tab_control.h"

namespace qz::qt::test {
namespace {

// A port nothing listens on: nothing here may reach a service.
constexpr const char* kNoService = "http://127.0.0.1:9";

class MoodPageTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kNoService));
    W().选择夹1->setCurrentIndex(3);
  }
};

// Nobody signed in: 查看说说列表 empties the list, says sign-in comes first
// and asks nothing; the window is free for the next action.
TEST_F(MoodPageTest, ListButtonWithNobodySignedInAsksToSignIn) {
  ReportList& moods = App().lists.moods;
  moods.SetCell(moods.AppendRow(), 0, "1");
  ASSERT_EQ(W().超级列表框_说说->model()->rowCount(), 1);
  W().编辑框1->setText("10001");
  Click(W().查看说说列表);
  EXPECT_EQ(boxes, (std::vector<Box>{{"提示", "说说和留言板只有登录后才能读取，请先登录"}}));
  EXPECT_EQ(W().超级列表框_说说->model()->rowCount(), 0) << "超级列表框_说说 not emptied";
  EXPECT_FALSE(W().ActionRunning());
}

}  // namespace
}  // namespace qz::qt::test
