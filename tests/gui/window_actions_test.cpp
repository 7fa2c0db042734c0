// MainWindow's actions on their worker thread, against the simulated
// service: one action at a time whatever is clicked meanwhile, a window that
// paints while an action waits, and Qt's own texts in Chinese.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"
#include "qt/report_view.h"
#include "qt/shell_services.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"
#include "qt/translations.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

using qz::G;
using qz::qt::MainWindow;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class PaintSpy : public QObject {
 public:
  explicit PaintSpy(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {}
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      onPaint_();
    }
    return false;
  }

 private:
  std::function<void()> onPaint_;
};

std::string ReadAll(const std::string& gbkPath) {
  std::ifstream in(qz::files::HostPath(gbkPath), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string NoBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return text;
}

}  // namespace

class WindowActionsTest : public QObject {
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
  std::vector<std::string> boxes_;

  MainWindow& W() { return *window_; }
  void WaitForAction() { QTRY_VERIFY_WITH_TIMEOUT(!W().ActionRunning(), 60000); }
  void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    WaitForAction();
  }
  int Count(const char* box) const { return static_cast<int>(std::count(boxes_.begin(), boxes_.end(), box)); }

  // Everything a person could click while an action runs that would start
  // or disturb another one: the same button again (by mouse and by its
  // signal), the blog list's header, the other buttons, an album row.
  void Disturb(QPushButton* running) {
    QTest::mouseClick(running, Qt::LeftButton);
    running->click();
    QHeaderView* header = W().超级列表框_日志->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(2) + 10, 5));
    emit header->sectionClicked(2);
    for (QPushButton* other : {W().下载, W().保存为文本, W().生成CHM, W().下载1, W().查看日志, W().查看相册})
      other->click();
    qz::qt::ReportView* albums = W().超级列表框_相册;
    if (albums->model()->rowCount() > 0)
      QTest::mouseDClick(albums->viewport(), Qt::LeftButton, {},
                         albums->visualRect(albums->model()->index(0, 1)).center());
  }

 private slots:
  void initTestCase() {
    sim_ = std::make_unique<qz::test::SimServer>();
    QVERIFY(sim_->running());
  }
  void cleanupTestCase() { sim_.reset(); }

  void init() {
    boxes_.clear();
    qz::qt::SetMessageInterceptor([this](const std::string&, const std::string& text) {
      boxes_.push_back(text);
      return true;
    });
    qz::qt::SetShellOpenInterceptor([](const std::string&, const QUrl&) { return true; });
    dir_ = std::make_unique<qz::test::TempDir>();
    view_ = std::make_unique<qz::qt::QtView>();
    qz::HttpOptions options;
    options.cancel = &view_->CancelFlag();
    http_ = std::make_unique<qz::HttpClient>(options);
    app_ = std::make_unique<qz::AppContext>(*view_, *http_, qz::ServiceHosts(sim_->url()));
    window_ = std::make_unique<MainWindow>(*app_, *view_);
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
    W().编辑框1->setText("10001");
    W().保存位置->setText(QString::fromStdString(dir_->path() + "/"));
  }

  void cleanup() {
    window_.reset();
    app_.reset();
    http_.reset();
    view_.reset();
    dir_.reset();
    sim_->ClearFaults();
    qz::qt::SetMessageInterceptor({});
    qz::qt::SetShellOpenInterceptor({});
  }

  // While an action runs, every other click is refused: the action's files
  // are all right and it shows its completion box exactly once.
  void secondClicksDuringAnActionAreRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("completion");
    QTest::newRow("下载日志") << U("下载") << U("日志下载完成！");
    QTest::newRow("保存为文本") << U("保存为文本") << U("转换txt格式完成！");
    QTest::newRow("生成CHM电子书") << U("生成CHM") << U("电子书打包完成！");
    QTest::newRow("下载相册") << U("下载1") << U("下载完成");
  }

  void secondClicksDuringAnActionAreRefused() {
    QFETCH(QString, button);
    QFETCH(QString, completion);
    Click(W().查看日志);
    Click(W().查看相册);
    if (button != U("下载") && button != U("下载1")) Click(W().下载);
    // Slow pictures and photos keep the downloads running while the clicks come.
    sim_->AddFault("/media/.*=latency:300");
    boxes_.clear();
    const qz::ReportList& blog = app_->lists.blog;
    std::vector<std::string> titlesBefore;
    for (int r = 0; r < blog.RowCount(); ++r) titlesBefore.push_back(blog.Cell(r, 1));

    auto* run = W().findChild<QPushButton*>(button);
    QVERIFY(run);
    QTest::mouseClick(run, Qt::LeftButton);
    QVERIFY(W().ActionRunning());
    Disturb(run);
    QVERIFY(W().ActionRunning());
    WaitForAction();

    QCOMPARE(Count(completion.toUtf8().constData()), 1);
    for (const std::string& box : boxes_)
      QVERIFY2(box.find("请先") == std::string::npos && box.find("该QQ") == std::string::npos, box.c_str());
    // The header click was refused: the rows kept their order (the e-book
    // sorts the list itself).
    std::vector<std::string> titlesAfter;
    for (int r = 0; r < blog.RowCount(); ++r) titlesAfter.push_back(blog.Cell(r, 1));
    if (button != U("生成CHM")) QCOMPARE(titlesAfter, titlesBefore);

    const std::string root = qz::gbk::fromUtf8(dir_->path() + "/10001");
    if (button == U("保存为文本")) {
      // Each text file holds its own post: its title, and no two alike.
      std::set<std::string> texts;
      for (int r = 0; r < blog.RowCount(); ++r) {
        const std::string text =
            ReadAll(qz::blog::TextFilePath(root, blog.Cell(r, 2), blog.Cell(r, 1), blog.Cell(r, 0)));
        // The list shows titles without their blanks; the page keeps them.
        QVERIFY2(NoBlanks(text).find(NoBlanks(blog.Cell(r, 1))) != std::string::npos,
                 qz::gbk::toUtf8(blog.Cell(r, 1)).c_str());
        texts.insert(text);
      }
      QCOMPARE(texts.size(), static_cast<size_t>(blog.RowCount()));
    } else if (button == U("下载")) {
      for (int r = 0; r < blog.RowCount(); ++r)
        QVERIFY(std::filesystem::exists(qz::files::HostPath(
            qz::blog::PostPagePath(root, blog.Cell(r, 2), blog.Cell(r, 1), blog.Cell(r, 0)))));
    } else if (button == U("下载1")) {
      QCOMPARE(std::filesystem::file_size(dir_->path() + "/10001/家人/全家福1.jpg"), std::uintmax_t{40000});
      QCOMPARE(std::filesystem::file_size(dir_->path() + "/10001/旅行/春游1.jpg"), std::uintmax_t{20000});
    }
  }

  // The window paints while an action waits for a slow answer: the paint
  // comes while the action is still waiting, not after it.
  void windowPaintsWhileAnActionWaits() {
    sim_->AddFault("blog_output_titlelist=latency:5000");
    bool paintedWhileWaiting = false;
    PaintSpy spy([&] { paintedWhileWaiting = paintedWhileWaiting || W().ActionRunning(); });
    W().installEventFilter(&spy);
    QTest::mouseClick(W().查看日志, Qt::LeftButton);
    QVERIFY(W().ActionRunning());
    spy.paints = 0;  // only what comes after the action has started counts
    W().update();
    QTRY_VERIFY_WITH_TIMEOUT(spy.paints > 0, 10000);
    QVERIFY(paintedWhileWaiting);
    // Typing meanwhile goes to the screen; the action reads what was typed
    // when it started.
    W().编辑框1->setText("20000");
    WaitForAction();
    W().removeEventFilter(&spy);
    QCOMPARE(boxes_, std::vector<std::string>{"该QQ总共有日志 6 篇"});
    QCOMPARE(W().状态条1->currentMessage(), U("该QQ总共有日志 6 篇"));
  }

  // Qt's own buttons read in Chinese, and a box with a short text is still
  // wide enough for its title.
  void qtTextsAreChinese() {
    QVERIFY(qz::qt::LoadChineseTranslations(*qApp));
    QMessageBox box(QMessageBox::NoIcon, U("提示"), U("下载完成"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), U("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), U("取消"));
    QCOMPARE(box.button(QMessageBox::Yes)->text().left(1), U("是"));
    QCOMPARE(box.button(QMessageBox::No)->text().left(1), U("否"));

    qz::qt::SetMessageInterceptor({});
    int width = 0, ok = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!shown) return;
      closer.stop();
      width = shown->width();
      ok = shown->buttons().size() == 1 && shown->buttons().first()->text() == U("确定");
      shown->buttons().first()->click();
    });
    closer.start(10);
    view_->Notice(G("下载完成"));
    QVERIFY(ok);
    QVERIFY(width >= qz::qt::TitleWidth(U("提示")));
  }

  // The picker opens at the save location when it is a folder, else at home.
  void pickerStartsAtTheSaveLocation() {
    QCOMPARE(qz::qt::PickerStartFolder(qz::gbk::fromUtf8(dir_->path())), QString::fromStdString(dir_->path()));
    QCOMPARE(qz::qt::PickerStartFolder(""), QDir::homePath());
    QCOMPARE(qz::qt::PickerStartFolder(qz::gbk::fromUtf8(dir_->path() + "/没有这个")), QDir::homePath());
  }
};

QTEST_MAIN(WindowActionsTest)
#include "window_actions_test.moc"
