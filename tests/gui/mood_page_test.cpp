// The short-post page offscreen: its three buttons run the core's actions on
// the window's own controls, nobody signed in and signed in as a visitor of
// the simulated service's space. Message boxes and the shell are
// intercepted.

#include <QLineEdit>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "account_window_fixture.h"
#include "main_window_fixture.h"
#include "platform/host_path.h"
#include "qt/report_view.h"
#include "qt/tab_control.h"
#include "support/make_cookie.h"
#include "support/temp_dir.h"

namespace qz::qt::test {
namespace {

namespace fs = std::filesystem;

// A port nothing listens on: nothing here may reach a service.
constexpr const char* kNoService = "http://127.0.0.1:9";

const std::string kSignInFirst = "说说和留言板只有登录后才能读取，请先登录";

QPushButton* Button(MainWindow& window, const char* name) {
  return window.findChild<QPushButton*>(QString::fromUtf8(name));
}

struct ButtonCase {
  const char* label;
  const char* button;
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.label; }

class NobodySignedInTest : public MainWindowFixture, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kNoService));
    W().选择夹1->setCurrentIndex(3);
    W().编辑框1->setText("10001");
    W().保存位置->setText(QString::fromStdString(dir_.path() + "/"));
  }

  qz::test::TempDir dir_;
};

// Each button says sign-in comes first, asks nothing and writes nothing;
// the window is free for the next action.
TEST_P(NobodySignedInTest, AsksToSignInAndWritesNothing) {
  QPushButton* button = Button(W(), GetParam().button);
  ASSERT_NE(button, nullptr);
  Click(button);
  EXPECT_EQ(boxes, (std::vector<Box>{{"提示", kSignInFirst}}));
  EXPECT_TRUE(opened.empty()) << "the shell opened " << opened.front();
  EXPECT_TRUE(fs::is_empty(dir_.path())) << "something was written below the save location";
  EXPECT_FALSE(W().ActionRunning());
}

INSTANTIATE_TEST_SUITE_P(Buttons, NobodySignedInTest,
                         ::testing::Values(ButtonCase{"List", "查看说说列表"}, ButtonCase{"Moods", "下载说说"},
                                           ButtonCase{"Board", "下载留言板"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                           return std::string(info.param.label);
                         });

// 查看说说列表 empties the list before it checks anything, in the view too.
TEST_F(NobodySignedInTest, ListButtonEmptiesTheList) {
  ReportList& moods = App().lists.moods;
  moods.SetCell(moods.AppendRow(), 0, "1");
  ASSERT_EQ(W().超级列表框_说说->model()->rowCount(), 1);
  Click(W().查看说说列表);
  EXPECT_EQ(W().超级列表框_说说->model()->rowCount(), 0) << "超级列表框_说说 not emptied";
}

// Signed in as a visitor (20001) of the demo space 10001, as the window's
// sign-in leaves the session.
class SignedInTest : public AccountWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AccountWindowFixture::SetUp());
    App().session.Set(qz::test::MakeCookie(".qq.com", "uin", "o0020001"));
    App().session.Set(qz::test::MakeCookie(".qq.com", "p_skey", "simPkey-0123456789"));
    W().选择夹1->setCurrentIndex(3);
  }

  std::string Read(const std::string& below) const {
    std::ifstream in(host::PathFromUtf8(dir_.path() + "/" + below), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// The list shows what 查看说说列表 counted, and 下载说说 saves the posts the
// list shows; 下载留言板 saves the board. Each download ends with its notice.
TEST_F(SignedInTest, ListThenDownloadThePostsAndTheBoard) {
  Click(W().查看说说列表);
  QAbstractItemModel* list = W().超级列表框_说说->model();
  ASSERT_GT(list->rowCount(), 0);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().front().rfind("该QQ总共有 " + std::to_string(list->rowCount()) + " 条说说", 0), 0u)
      << Notices().front();
  std::vector<std::string> listed;
  for (int r = 0; r < list->rowCount(); ++r) listed.push_back(list->index(r, 5).data().toString().toStdString());

  boxes.clear();
  Click(W().下载说说);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back().rfind("说说下载完成", 0), 0u) << Notices().back();
  const nlohmann::json saved = nlohmann::json::parse(Read("10001/说说/说说.json"), nullptr, false);
  ASSERT_TRUE(saved.contains("posts")) << "no posts in 说说.json";
  std::vector<std::string> tids;
  for (const auto& post : saved["posts"]) tids.push_back(post["tid"]);
  EXPECT_EQ(tids, listed);

  boxes.clear();
  Click(W().下载留言板);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back().rfind("留言板下载完成", 0), 0u) << Notices().back();
  EXPECT_FALSE(Read("10001/留言板.json").empty());
  EXPECT_FALSE(Read("10001/留言板.html").empty());
}

}  // namespace
}  // namespace qz::qt::test
