// The album page offscreen against the simulated service: the two buttons
// and the double-click on the album list run their actions on the window's
// own controls. Message boxes and the shell are intercepted.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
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
  // A second account with one album, beside the fixture accounts.
  static void SetUpTestSuite() {
    accounts_ = std::make_unique<qz::test::TempDir>();
    const std::string second = accounts_->path() + "/50001.json";
    std::ofstream(second) << R"({"qq": "50001", "nickname": "另一位", "posts": [], "albums": [
      {"id": "b1", "name": "另一个", "photos": [
        {"name": "海边", "uploadtime": "2012-01-01 10:00:00", "bytes": 12000},
        {"name": "海边", "uploadtime": "2012-01-02 10:00:00", "bytes": 13000}]}]})";
    StartSim({"--accounts", second});
  }
  static void TearDownTestSuite() {
    SimMainWindowFixture::TearDownTestSuite();
    accounts_.reset();
  }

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
    WaitForAction();
  }

  static inline std::unique_ptr<qz::test::TempDir> accounts_;
  qz::test::TempDir dir_;
};

TEST_F(AlbumPageTest, ListButtonFillsBothListsAndEnablesTheFrame) {
  W().分组框4->setEnabled(false);
  Click(W().查看相册);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该QQ总共有 3 个相册\r\n\r\n总共 7 张相片"});
  EXPECT_TRUE(W().分组框4->isEnabled());
  EXPECT_EQ(W().超级列表框_相册->model()->rowCount(), 3);
  EXPECT_EQ(W().超级列表框_相片->model()->rowCount(), 7);
  EXPECT_EQ(W().超级列表框_相册->model()->index(1, 1).data().toString(), U("家人"));
  EXPECT_EQ(W().超级列表框_相册->SelectedRow(), 2);  // rests on the last album
}

TEST_F(AlbumPageTest, DoubleClickListsTheClickedAlbumAlone) {
  Click(W().查看相册);
  boxes.clear();
  DoubleClickAlbumRow(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该QQ总共有 2 张相片"});
  QAbstractItemModel* photos = W().超级列表框_相片->model();
  ASSERT_EQ(photos->rowCount(), 2);
  EXPECT_EQ(photos->index(0, 1).data().toString(), U("全家福"));
  EXPECT_EQ(photos->index(1, 2).data().toString(), U("家人"));
}

TEST_F(AlbumPageTest, DownloadButtonWritesTheQueueAndOpensTheRoot) {
  Click(W().查看相册);
  DoubleClickAlbumRow(1);
  boxes.clear();
  Click(W().下载1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{kStart, "下载完成"}));
  const std::string root = dir_.path() + "/10001";
  EXPECT_EQ(opened, std::vector<std::string>{root});
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(root + "/家人/全家福1.jpg", ec), 40000u);
  EXPECT_EQ(std::filesystem::file_size(root + "/家人/生日2.jpg", ec), 35000u);
  EXPECT_FALSE(std::filesystem::exists(root + "/旅行"));  // only the double-clicked album
}

// A folder chosen with 浏览 holds the download: the account's root is a
// folder inside it, not a sibling named after the folder and the number.
TEST_F(AlbumPageTest, DownloadLandsInsideTheFolderChosenWithTheBrowseButton) {
  const std::string chosen = dir_.path() + "/选好的";
  ASSERT_TRUE(std::filesystem::create_directory(chosen));
  pickerAnswer = chosen;
  QTest::mouseClick(W().浏览, Qt::LeftButton);
  EXPECT_EQ(W().保存位置->text(), QString::fromStdString(chosen + "/"));
  Click(W().查看相册);
  DoubleClickAlbumRow(1);
  boxes.clear();
  Click(W().下载1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{kStart, "下载完成"}));
  EXPECT_EQ(opened, std::vector<std::string>{chosen + "/10001"});
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(chosen + "/10001/家人/全家福1.jpg", ec), 40000u);
  EXPECT_FALSE(std::filesystem::exists(chosen + "10001")) << "the download went beside the chosen folder";
}

// Listing appends to the photo queue: photos listed for 10001 and then for
// 50001 each land below their own account's root, whatever the QQ box holds
// when 下载相册 is clicked.
TEST_F(AlbumPageTest, PhotosOfTwoAccountsLandUnderTheirOwnRoots) {
  Click(W().查看相册);  // 10001: 3 albums, 7 photos
  W().编辑框1->setText("50001");
  Click(W().查看相册);  // 50001: 1 album, 2 photos, appended
  ASSERT_EQ(W().超级列表框_相片->model()->rowCount(), 9);
  W().编辑框1->setText("99999");  // an account nobody listed
  boxes.clear();
  Click(W().下载1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{kStart, "下载完成"}));
  const std::string save = dir_.path() + "/";
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(save + "10001/家人/全家福1.jpg", ec), 40000u);
  EXPECT_EQ(std::filesystem::file_size(save + "10001/旅行/春游1.jpg", ec), 20000u);
  EXPECT_EQ(std::filesystem::file_size(save + "50001/另一个/海边1.jpg", ec), 12000u);
  EXPECT_EQ(std::filesystem::file_size(save + "50001/另一个/海边2.jpg", ec), 13000u);
  EXPECT_FALSE(std::filesystem::exists(save + "50001/家人"));
  EXPECT_FALSE(std::filesystem::exists(save + "10001/另一个"));
  // Nothing of either account went below the root of the box's number.
  EXPECT_FALSE(std::filesystem::exists(save + "99999/家人"));
  EXPECT_FALSE(std::filesystem::exists(save + "99999/另一个"));
}

// The close box during a download ends it at its next transfer: no
// completion notice, no temporary file left, and the window then closes.
TEST_F(AlbumPageTest, CloseDuringDownloadCancelsAndCloses) {
  Click(W().查看相册);
  Sim().AddFault(".*\\.jpg=latency:20000");
  boxes.clear();
  QTest::mouseClick(W().下载1, Qt::LeftButton);
  const std::string root = dir_.path() + "/10001";
  auto temporaries = [&root] {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename().string().find("~qzdl") == 0) ++n;
    return n;
  };
  // The photos are on their way (their temporary files exist) when the
  // window is closed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return temporaries() > 0; }, kPatienceMs));
  ASSERT_TRUE(W().ActionRunning());
  EXPECT_FALSE(W().close());  // refused for now: the action is cancelled first
  EXPECT_TRUE(W().isVisible());
  WaitForAction();
  Sim().ClearFaults();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !W().isVisible(); }, kPatienceMs));
  EXPECT_EQ(Notices(), std::vector<std::string>{kStart});
  EXPECT_EQ(temporaries(), 0);
}

}  // namespace
}  // namespace qz::qt::test
