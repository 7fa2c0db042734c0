// The album page offscreen against the simulated service: the two buttons
// and the double-click on the album list run their actions on the window's
// own controls. Message boxes and the shell are intercepted.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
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
  }

 private slots:
  void initTestCase() {
    sim_ = std::make_unique<qz::test::SimServer>();
    QVERIFY(sim_->running());
  }
  void cleanupTestCase() { sim_.reset(); }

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
    http_ = std::make_unique<qz::HttpClient>();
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
    QTest::mouseClick(W().查看相册, Qt::LeftButton);
    QCOMPARE(boxes_, std::vector<std::string>{"该QQ总共有 3 个相册\r\n\r\n总共 7 张相片"});
    QVERIFY(W().分组框4->isEnabled());
    QCOMPARE(W().超级列表框_相册->model()->rowCount(), 3);
    QCOMPARE(W().超级列表框_相片->model()->rowCount(), 7);
    QCOMPARE(W().超级列表框_相册->model()->index(1, 1).data().toString(), U("家人"));
    QCOMPARE(W().超级列表框_相册->SelectedRow(), 2);  // rests on the last album
  }

  void doubleClickListsTheClickedAlbumAlone() {
    QTest::mouseClick(W().查看相册, Qt::LeftButton);
    boxes_.clear();
    DoubleClickAlbumRow(1);
    QCOMPARE(boxes_, std::vector<std::string>{"该QQ总共有 2 张相片"});
    QAbstractItemModel* photos = W().超级列表框_相片->model();
    QCOMPARE(photos->rowCount(), 2);
    QCOMPARE(photos->index(0, 1).data().toString(), U("全家福"));
    QCOMPARE(photos->index(1, 2).data().toString(), U("家人"));
  }

  void downloadButtonWritesTheQueueAndOpensTheRoot() {
    QTest::mouseClick(W().查看相册, Qt::LeftButton);
    DoubleClickAlbumRow(1);
    boxes_.clear();
    QTest::mouseClick(W().下载1, Qt::LeftButton);
    QCOMPARE(boxes_, (std::vector<std::string>{kStart, "下载完成"}));
    const std::string root = dir_->path() + "/10001";
    QCOMPARE(opened_, std::vector<std::string>{root});
    QVERIFY(std::filesystem::file_size(root + "/家人/全家福1.jpg") == 40000);
    QVERIFY(std::filesystem::file_size(root + "/家人/生日2.jpg") == 35000);
    QVERIFY(!std::filesystem::exists(root + "/旅行"));  // only the double-clicked album
  }
};

QTEST_MAIN(AlbumPageTest)
#include "album_page_test.moc"
