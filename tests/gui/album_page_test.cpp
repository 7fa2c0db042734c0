// The album page offscreen against the simulated service: the two buttons
// and the double-click on the album list run their actions on the window's
// own controls. Message boxes and the shell are intercepted.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "main_window_fixture.h"
#include "qt/report_view.h"
#include "qt/tab_control.h"
#include "small_window_support.h"
#include "support/temp_dir.h"

namespace qz::qt::test {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::string kStart =
    "点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。";

class AlbumPageTest : public SimMainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SimMainWindowFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(OpenWindow(Sim().url()));
    W().选择夹1->setCurrentIndex(1);
    W().编辑框1->setText("10001");
    W().保存位置->setText(QString::fromStdString(dir_.path() + "/"));
  }

  void DoubleClickAlbumRow(int row) {
    ReportView* list = W().超级列表框_相册;
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }

  qz::test::TempDir dir_;
};

TEST_F(AlbumPageTest, ListButtonFillsBothListsAndEnablesTheFrame) {
  W().分组框4->setEnabled(false);
  QTest::mouseClick(W().查看相册, Qt::LeftButton);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该QQ总共有 3 个相册\r\n\r\n总共 7 张相片"});
  EXPECT_TRUE(W().分组框4->isEnabled());
  EXPECT_EQ(W().超级列表框_相册->model()->rowCount(), 3);
  EXPECT_EQ(W().超级列表框_相片->model()->rowCount(), 7);
  EXPECT_EQ(W().超级列表框_相册->model()->index(1, 1).data().toString(), U("家人"));
  EXPECT_EQ(W().超级列表框_相册->SelectedRow(), 2);  // rests on the last album
}

TEST_F(AlbumPageTest, DoubleClickListsTheClickedAlbumAlone) {
  QTest::mouseClick(W().查看相册, Qt::LeftButton);
  boxes.clear();
  DoubleClickAlbumRow(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该QQ总共有 2 张相片"});
  QAbstractItemModel* photos = W().超级列表框_相片->model();
  ASSERT_EQ(photos->rowCount(), 2);
  EXPECT_EQ(photos->index(0, 1).data().toString(), U("全家福"));
  EXPECT_EQ(photos->index(1, 2).data().toString(), U("家人"));
}

TEST_F(AlbumPageTest, DownloadButtonWritesTheQueueAndOpensTheRoot) {
  QTest::mouseClick(W().查看相册, Qt::LeftButton);
  DoubleClickAlbumRow(1);
  boxes.clear();
  QTest::mouseClick(W().下载1, Qt::LeftButton);
  EXPECT_EQ(Notices(), (std::vector<std::string>{kStart, "下载完成"}));
  const std::string root = dir_.path() + "/10001";
  EXPECT_EQ(opened, std::vector<std::string>{root});
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(root + "/家人/全家福1.jpg", ec), 40000u);
  EXPECT_EQ(std::filesystem::file_size(root + "/家人/生日2.jpg", ec), 35000u);
  EXPECT_FALSE(std::filesystem::exists(root + "/旅行"));  // only the double-clicked album
}

}  // namespace
}  // namespace qz::qt::test
