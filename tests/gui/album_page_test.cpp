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

#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"
#include "qt/report_view.h"
#include "qt/shell_services.h"
#include "qt/tab_control.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

using qz::qt::MainWindow;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::string kStart =
    "点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。";

}  // namespace

class AlbumPageTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

 private:
  std::unique_ptr<qz::test::TempDir> accounts_;
  std::unique_ptr<qz::test::SimServer> sim_;
  std::unique_ptr<qz::test::TempDir> dir_;
  std::unique_ptr<qz::qt::QtView> view_;
  std::unique_ptr<qz::HttpClient> http_;
  std::unique_ptr<qz::AppContext> app_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> boxes_;  // texts of 提示 boxes
  std::vector<std::string> opened_;

  MainWindow& W() { return *window_; }

  void DoubleClickAlbumRow(int row) {
    qz::qt::ReportView* list = W().超级列表框_相册;
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    WaitForAction();
  }

  // Actions run on the worker thread: a click returns at once; this waits
  // until the action has ended and the window shows all it did.
  void WaitForAction() { QTRY_VERIFY_WITH_TIMEOUT(!W().ActionRunning(), 30000); }
  void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    WaitForAction();
  }

 private slots:
  void initTestCase() {
    // A second account with one album, beside the fixture accounts.
    accounts_ = std::make_unique<qz::test::TempDir>();
    const std::string second = accounts_->path() + "/50001.json";
    std::ofstream(second) << R"({"qq": "50001", "nickname": "另一位", "posts": [], "albums": [
      {"id": "b1", "name": "另一个", "photos": [
        {"name": "海边", "uploadtime": "2012-01-01 10:00:00", "bytes": 12000},
        {"name": "海边", "uploadtime": "2012-01-02 10:00:00", "bytes": 13000}]}]})";
    sim_ = std::make_unique<qz::test::SimServer>(std::vector<std::string>{"--accounts", second});
    QVERIFY(sim_->running());
  }
  void cleanupTestCase() {
    sim_.reset();
    accounts_.reset();
  }

  void init() {
    boxes_.clear();
    opened_.clear();
    qz::qt::SetMessageInterceptor([this](const std::string& title, const std::string& text) {
      if (title == "提示") boxes_.push_back(text);
      return true;
    });
    qz::qt::SetShellOpenInterceptor([this](const std::string& asBuilt, const QUrl&) {
      opened_.push_back(asBuilt);
      return true;
    });
    dir_ = std::make_unique<qz::test::TempDir>();
    view_ = std::make_unique<qz::qt::QtView>();
    qz::HttpOptions options;
    options.cancel = &view_->CancelFlag();  // as the program wires it: the close box ends transfers
    http_ = std::make_unique<qz::HttpClient>(options);
    app_ = std::make_unique<qz::AppContext>(*view_, *http_, qz::ServiceHosts(sim_->url()));
    window_ = std::make_unique<MainWindow>(*app_, *view_);
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
    W().选择夹1->setCurrentIndex(1);
    W().编辑框1->setText("10001");
    W().保存位置->setText(QString::fromStdString(dir_->path() + "/"));
  }

  void cleanup() {
    window_.reset();
    app_.reset();
    http_.reset();
    view_.reset();
    dir_.reset();
    qz::qt::SetMessageInterceptor({});
    qz::qt::SetShellOpenInterceptor({});
  }

  void listButtonFillsBothListsAndEnablesTheFrame() {
    W().分组框4->setEnabled(false);
    Click(W().查看相册);
    QCOMPARE(boxes_, std::vector<std::string>{"该QQ总共有 3 个相册\r\n\r\n总共 7 张相片"});
    QVERIFY(W().分组框4->isEnabled());
    QCOMPARE(W().超级列表框_相册->model()->rowCount(), 3);
    QCOMPARE(W().超级列表框_相片->model()->rowCount(), 7);
    QCOMPARE(W().超级列表框_相册->model()->index(1, 1).data().toString(), U("家人"));
    QCOMPARE(W().超级列表框_相册->SelectedRow(), 2);  // rests on the last album
  }

  void doubleClickListsTheClickedAlbumAlone() {
    Click(W().查看相册);
    boxes_.clear();
    DoubleClickAlbumRow(1);
    QCOMPARE(boxes_, std::vector<std::string>{"该QQ总共有 2 张相片"});
    QAbstractItemModel* photos = W().超级列表框_相片->model();
    QCOMPARE(photos->rowCount(), 2);
    QCOMPARE(photos->index(0, 1).data().toString(), U("全家福"));
    QCOMPARE(photos->index(1, 2).data().toString(), U("家人"));
  }

  void downloadButtonWritesTheQueueAndOpensTheRoot() {
    Click(W().查看相册);
    DoubleClickAlbumRow(1);
    boxes_.clear();
    Click(W().下载1);
    QCOMPARE(boxes_, (std::vector<std::string>{kStart, "下载完成"}));
    const std::string root = dir_->path() + "/10001";
    QCOMPARE(opened_, std::vector<std::string>{root});
    QVERIFY(std::filesystem::file_size(root + "/家人/全家福1.jpg") == 40000);
    QVERIFY(std::filesystem::file_size(root + "/家人/生日2.jpg") == 35000);
    QVERIFY(!std::filesystem::exists(root + "/旅行"));  // only the double-clicked album
  }

  // Listing appends to the photo queue: photos listed for 10001 and then for
  // 50001 each land below their own account's root, whatever the QQ box
  // holds when 下载相册 is clicked.
  void photosOfTwoAccountsLandUnderTheirOwnRoots() {
    Click(W().查看相册);  // 10001: 3 albums, 7 photos
    W().编辑框1->setText("50001");
    Click(W().查看相册);  // 50001: 1 album, 2 photos, appended
    QCOMPARE(W().超级列表框_相片->model()->rowCount(), 9);
    W().编辑框1->setText("99999");  // an account nobody listed
    boxes_.clear();
    Click(W().下载1);
    QCOMPARE(boxes_, (std::vector<std::string>{kStart, "下载完成"}));
    const std::string save = dir_->path() + "/";
    QCOMPARE(std::filesystem::file_size(save + "10001/家人/全家福1.jpg"), std::uintmax_t{40000});
    QCOMPARE(std::filesystem::file_size(save + "10001/旅行/春游1.jpg"), std::uintmax_t{20000});
    QCOMPARE(std::filesystem::file_size(save + "50001/另一个/海边1.jpg"), std::uintmax_t{12000});
    QCOMPARE(std::filesystem::file_size(save + "50001/另一个/海边2.jpg"), std::uintmax_t{13000});
    QVERIFY(!std::filesystem::exists(save + "50001/家人"));
    QVERIFY(!std::filesystem::exists(save + "10001/另一个"));
    // Nothing of either account went below the root of the box's number.
    QVERIFY(!std::filesystem::exists(save + "99999/家人"));
    QVERIFY(!std::filesystem::exists(save + "99999/另一个"));
  }

  // The close box during a download ends it at its next transfer: no
  // completion notice, no temporary file left, and the window then closes.
  void closeDuringDownloadCancelsAndCloses() {
    Click(W().查看相册);
    sim_->AddFault(".*\\.jpg=latency:20000");
    boxes_.clear();
    QTest::mouseClick(W().下载1, Qt::LeftButton);
    const std::string root = dir_->path() + "/10001";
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
    QTRY_VERIFY_WITH_TIMEOUT(temporaries() > 0, 20000);
    QVERIFY(W().ActionRunning());
    QVERIFY(!W().close());  // refused for now: the action is cancelled first
    QVERIFY(W().isVisible());
    WaitForAction();
    sim_->ClearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(!W().isVisible(), 10000);
    QCOMPARE(boxes_, std::vector<std::string>{kStart});
    QCOMPARE(temporaries(), 0);
  }
};

QTEST_MAIN(AlbumPageTest)
#include "album_page_test.moc"
