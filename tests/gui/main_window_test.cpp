// MainWindow offscreen: every control where the layout puts it, the lists as
// views over the core lists, and the handlers bound so far. Message boxes,
// the shell and the folder picker are intercepted; no person is needed.

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "platform/gbk.h"
#include "qt/browser_box.h"
#include "qt/main_window.h"
#include "qt/main_window_layout.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"
#include "qt/report_list_model.h"
#include "qt/report_view.h"
#include "qt/shell_services.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"

using qz::G;
using qz::qt::MainWindow;
using qz::qt::ReportView;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A port nothing listens on: the window may load its statistics page from
// there, but never reaches out of this machine.
constexpr const char* kNoService = "http://127.0.0.1:9";

struct Box {
  std::string title;
  std::string text;
  bool operator==(const Box&) const = default;
};

struct Opened {
  std::string asBuilt;
  QUrl url;
};

// Counts the Show events a widget receives.
class ShowCounter : public QObject {
 public:
  int shows = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

QString TextOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* s = qobject_cast<const QStatusBar*>(w)) return s->currentMessage();
  return {};
}

// Rows of `image` that carry any pixel darker than the background.
QList<int> InkRows(const QImage& image) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        rows.append(y);
        break;
      }
  return rows;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

 private:
  std::unique_ptr<qz::qt::QtView> view_;
  std::unique_ptr<qz::HttpClient> http_;
  std::unique_ptr<qz::AppContext> app_;
  std::unique_ptr<MainWindow> window_;
  std::vector<Box> boxes_;
  std::vector<Opened> opened_;
  std::vector<std::string> pickerPrompts_;
  std::optional<std::string> pickerAnswer_;

  MainWindow& W() { return *window_; }
  qz::MainLists& Lists() { return app_->lists; }

  void ShowWindow() {
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
  }

  // Actions run on the worker thread; this waits until the one started last
  // has ended and the window has shown everything it did.
  void WaitForAction() { QTRY_VERIFY_WITH_TIMEOUT(!W().ActionRunning(), 30000); }

  QWidget* Named(const QString& name) {
    const auto found = W().findChildren<QWidget*>(name);
    return found.size() == 1 ? found.first() : nullptr;
  }

 private slots:
  void init() {
    boxes_.clear();
    opened_.clear();
    pickerPrompts_.clear();
    pickerAnswer_.reset();
    qz::qt::SetMessageInterceptor([this](const std::string& title, const std::string& text) {
      boxes_.push_back({title, text});
      return true;
    });
    qz::qt::SetShellOpenInterceptor([this](const std::string& asBuilt, const QUrl& url) {
      opened_.push_back({asBuilt, url});
      return true;
    });
    qz::qt::SetFolderPickerInterceptor([this](const std::string& prompt, std::optional<std::string>& chosen) {
      pickerPrompts_.push_back(prompt);
      chosen = pickerAnswer_;
      return true;
    });
    view_ = std::make_unique<qz::qt::QtView>();
    qz::HttpOptions options;
    options.cancel = &view_->CancelFlag();
    http_ = std::make_unique<qz::HttpClient>(options);
    app_ = std::make_unique<qz::AppContext>(*view_, *http_, qz::ServiceHosts(kNoService));
    window_ = std::make_unique<MainWindow>(*app_, *view_);
  }

  void cleanup() {
    window_.reset();
    app_.reset();
    http_.reset();
    view_.reset();
    qz::qt::SetMessageInterceptor({});
    qz::qt::SetShellOpenInterceptor({});
    qz::qt::SetFolderPickerInterceptor({});
  }

  void windowFrame() {
    QCOMPARE(W().windowTitle(), U("VorlixQQ空间下载器 V 3.2"));
    QCOMPARE(W().size(), QSize(639, 656));
    QCOMPARE(W().minimumSize(), QSize(639, 656));
    QCOMPARE(W().maximumSize(), QSize(639, 656));
    const Qt::WindowFlags flags = W().windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centred(screen.x() + (screen.width() - 639) / 2, screen.y() + (screen.height() - 656) / 2);
    QCOMPARE(W().pos(), centred);
    ShowWindow();
    QCOMPARE(W().pos(), centred);
  }

  // The table MainWindow builds itself from; the class each kind makes and
  // where the status bar docks are this test's own.
  void controls_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    const std::map<qz::qt::ControlKind, const char*> classes = {
        {qz::qt::ControlKind::Label, "QLabel"},         {qz::qt::ControlKind::Edit, "QLineEdit"},
        {qz::qt::ControlKind::Button, "QPushButton"},   {qz::qt::ControlKind::Link, "qz::qt::Hyperlink"},
        {qz::qt::ControlKind::Group, "QGroupBox"},      {qz::qt::ControlKind::List, "qz::qt::ReportView"},
        {qz::qt::ControlKind::CheckBox, "QCheckBox"},   {qz::qt::ControlKind::Browser, "QWebEngineView"},
        {qz::qt::ControlKind::StatusBar, "QStatusBar"}, {qz::qt::ControlKind::Tabs, "qz::qt::TabControl"},
    };
    for (const qz::qt::ControlPlace& c : qz::qt::MainWindowLayout()) {
      const QString parent = *c.parent ? U(c.parent) : QString("window");
      // The status bar is docked along the bottom, the window's full width.
      const QRect place = c.kind == qz::qt::ControlKind::StatusBar ? QRect(0, 636, 639, 20) : c.place;
      QTest::newRow(c.name) << parent << QString(classes.at(c.kind)) << place << U(c.text);
    }
  }

  // The layout table itself: 38 controls with names of their own, each in a
  // parent that exists before it (the window, a page, a group box) and
  // inside that parent's area.
  void layoutTable() {
    const auto layout = qz::qt::MainWindowLayout();
    QCOMPARE(layout.size(), size_t{38});
    std::map<QString, QRect> areas = {{"", QRect(0, 0, 639, 656)},
                                      {"page1", QRect(0, 0, 630, 600)},
                                      {"page2", QRect(0, 0, 630, 600)},
                                      {"page3", QRect(0, 0, 630, 600)}};
    std::set<QString> names;
    for (const qz::qt::ControlPlace& c : layout) {
      const QString name = U(c.name);
      QVERIFY2(names.insert(name).second, qPrintable(name + " named twice"));
      const auto parent = areas.find(U(c.parent));
      QVERIFY2(parent != areas.end(), qPrintable(name + ": its parent is no frame listed before it"));
      QVERIFY2(parent->second.contains(c.place), qPrintable(name + " is not inside its parent"));
      if (c.kind == qz::qt::ControlKind::Group) areas[name] = QRect(QPoint(0, 0), c.place.size());
    }
  }

  void controls() {
    QFETCH(QString, parent);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QWidget* control = Named(name);
    QVERIFY2(control, "missing, or more than one control of that name");
    QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());

    QWidget* expectedParent = nullptr;
    if (parent == "window") expectedParent = &W();
    else if (parent.startsWith("page")) expectedParent = W().选择夹1->page(parent.right(1).toInt() - 1);
    else expectedParent = Named(parent);
    QVERIFY(expectedParent);
    QCOMPARE(control->parentWidget(), expectedParent);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(TextOf(control), text);

    // Everything starts enabled and not hidden, except the browser box.
    QVERIFY(control->isEnabled());
    QCOMPARE(control->isHidden(), name == U("超文本浏览框1"));
  }

  // A control placed on a page at (left, top) sits at that place of the tab
  // control: the pages span the whole control, under the tab strip.
  void tabPages() {
    qz::qt::TabControl* tabs = W().选择夹1;
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), U(" 日志下载 "));
    QCOMPARE(tabs->tabText(1), U(" 相册下载 "));
    QCOMPARE(tabs->tabText(2), U(" 视频下载 "));
    for (int i = 0; i < 3; ++i) QCOMPARE(tabs->page(i)->geometry(), QRect(0, 0, 630, 600));

    ShowWindow();
    const QList<QWidget*> pageButtons = {W().查看日志, W().查看相册, W().查看视频};
    for (int shown = 0; shown < 3; ++shown) {
      tabs->setCurrentIndex(shown);
      for (int i = 0; i < 3; ++i) QCOMPARE(pageButtons[i]->isVisible(), i == shown);
      // The window's own controls are there on every page.
      QVERIFY(W().编辑框1->isVisible());
      QVERIFY(W().到目录->isVisible());
    }
  }

  // Which control a click reaches where controls overlap.
  void clickTargets_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("where");  // in the window
    // The blog list covers the picture queue behind it (queue centre: 分组框2
    // at 10,87 on the window, queue at 8,204 of it).
    QTest::newRow("blog list over picture queue") << 0 << U("超级列表框_日志") << QPoint(10 + 8 + 294, 87 + 204 + 120);
    // The video list covers the working list of the video scan.
    QTest::newRow("video list over working list")
        << 2 << U("超级列表框_视频") << QPoint(10 + 4 + 52 + 236, 87 + 8 + 103 + 144);
    // A list framed by a group box gets the mouse, not the frame.
    QTest::newRow("album list inside its frame") << 1 << U("超级列表框_相册") << QPoint(10 + 8 + 297, 87 + 23 + 84);
    QTest::newRow("photo list inside its frame") << 1 << U("超级列表框_相片") << QPoint(10 + 8 + 297, 87 + 215 + 112);
    // The status bar is docked below the pages; no list lies under it.
    QTest::newRow("blog list where the bar was drawn") << 0 << U("超级列表框_日志") << QPoint(300, 450);
    QTest::newRow("status bar along the bottom") << 0 << U("状态条1") << QPoint(300, 646);
    // The window's controls lie over the pages.
    QTest::newRow("到目录 over the page") << 0 << U("到目录") << QPoint(520 + 44, 543 + 12);
    QTest::newRow("编辑框1 over the frame") << 1 << U("编辑框1") << QPoint(80 + 48, 46 + 12);
    QTest::newRow("选择框1") << 0 << U("选择框1") << QPoint(10 + 5 + 8, 87 + 458 + 8);
  }

  void clickTargets() {
    QFETCH(int, page);
    QFETCH(QString, target);
    QFETCH(QPoint, where);
    ShowWindow();
    W().选择夹1->setCurrentIndex(page);
    QWidget* hit = W().childAt(where);
    QWidget* expected = Named(target);
    QVERIFY(hit);
    QVERIFY2(hit == expected || expected->isAncestorOf(hit), qPrintable(hit->objectName()));
  }

  void listColumns_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("超级列表框_日志") << QStringList{U("编号"), U("日志标题"), U("日志分类"), U("发表日期"), U("日志ID")}
                                     << QList<int>{40, 190, 110, 150, 100};
    QTest::newRow("超级列表框2") << QStringList{U("ID"), U("日志标题"), U("日志分类"), U("日志图片")}
                                 << QList<int>{50, 160, 100, 300};
    QTest::newRow("超级列表框_日志1") << QStringList{U("编号"), U("日志标题"), U("日志分类"), U("日志ID")}
                                      << QList<int>{40, 190, 110, 100};
    QTest::newRow("超级列表框_视频") << QStringList{U("编号"), U("视频标题"), U("视频地址")}
                                     << QList<int>{40, 190, 350};
    QTest::newRow("超级列表框_相册") << QStringList{U("编号"), U("相册名"), U("封面地址"), U("数量"), U("相册ID")}
                                     << QList<int>{40, 150, 150, 50, 190};
    QTest::newRow("超级列表框_相片") << QStringList{U("编号"), U("相片名"), U("相册名"), U("上传时间"), U("相片地址")}
                                     << QList<int>{40, 150, 150, 100, 140};
  }

  void listColumns() {
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    ShowWindow();  // the header's widths stay as set once it is laid out
    auto* list = qobject_cast<ReportView*>(Named(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(list);
    const QAbstractItemModel* model = list->model();
    QCOMPARE(model->columnCount(), captions.size());
    for (int c = 0; c < captions.size(); ++c) {
      QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), captions[c]);
      QCOMPARE(list->header()->sectionSize(c), widths[c]);
      const auto align = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
      QVERIFY(align & Qt::AlignLeft);
    }
    QVERIFY(!list->header()->isHidden());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  }

  // The rows the actions put into a core list are the rows the view shows,
  // and the current row is the same on both sides.
  void listFollowsCoreList() {
    qz::ReportList& blog = Lists().blog;
    ReportView* view = W().超级列表框_日志;
    const QAbstractItemModel* model = view->model();
    ShowWindow();

    for (int i = 0; i < 4; ++i) {
      const int row = blog.AppendRow();
      blog.SetCell(row, 0, std::to_string(row + 1));
      blog.SetCell(row, 1, G("标题") + std::to_string(row + 1));
    }
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->data(model->index(2, 1)).toString(), U("标题3"));
    QCOMPARE(model->data(model->index(3, 4)).toString(), QString());
    QVERIFY(model->data(model->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));

    blog.SetCell(2, 1, G("改过的标题"));
    QCOMPARE(model->data(model->index(2, 1)).toString(), U("改过的标题"));

    // The core's current row is the view's selected row.
    blog.SetCurrentRow(1);
    QCOMPARE(view->SelectedRow(), 1);

    // A click on a row makes it the core's current row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(3, 1)).center());
    QCOMPARE(blog.CurrentRow(), 3);
    QCOMPARE(view->SelectedRow(), 3);

    // Rows inserted before the current row move it on both sides alike.
    qz::ListRow inserted;
    inserted.cells.push_back({G("新")});
    blog.InsertRow(0, inserted);
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->data(model->index(0, 0)).toString(), U("新"));
    QCOMPARE(blog.CurrentRow(), 4);
    QCOMPARE(view->SelectedRow(), 4);

    // Deleting the current row leaves no row selected, not its neighbour.
    blog.DeleteRow(4);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(blog.CurrentRow(), -1);
    QCOMPARE(view->SelectedRow(), -1);

    blog.SetCurrentRow(2);
    blog.DeleteAllRows();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(view->SelectedRow(), -1);
    QCOMPARE(blog.CurrentRow(), -1);
  }

  void eachListShowsItsCoreList_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("超级列表框_日志") << 0;
    QTest::newRow("超级列表框2") << 1;
    QTest::newRow("超级列表框_日志1") << 2;
    QTest::newRow("超级列表框_视频") << 3;
    QTest::newRow("超级列表框_相册") << 4;
    QTest::newRow("超级列表框_相片") << 5;
  }

  void eachListShowsItsCoreList() {
    QFETCH(int, which);
    qz::MainLists& l = Lists();
    qz::ReportList* lists[] = {&l.blog, &l.pictureQueue, &l.scan, &l.videos, &l.albums, &l.photos};
    qz::ReportList& list = *lists[which];
    const int row = list.AppendRow();
    list.SetCell(row, list.ColumnCount() - 1, G("最后一列"));
    auto* view = qobject_cast<ReportView*>(Named(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(view);
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->data(view->model()->index(0, list.ColumnCount() - 1)).toString(), U("最后一列"));
  }

  void browserBoxStaysHidden() {
    qz::qt::BrowserBox* browser = W().超文本浏览框1;
    ShowCounter counter;
    browser->installEventFilter(&counter);
    std::vector<std::string> ran;
    W().AddCreatedHook([&](MainWindow& w) {
      ran.push_back("tray");
      QVERIFY(w.超文本浏览框1->url().isEmpty());  // hooks come before the statistics page
    });
    W().AddCreatedHook([&](MainWindow&) { ran.push_back("update"); });

    ShowWindow();
    QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
    W().OnMainWindowCreated();
    QCOMPARE(ran, (std::vector<std::string>{"tray", "update"}));
    QVERIFY(loaded.wait(60000));
    QCOMPARE(browser->url(), QUrl(QString(kNoService) + "/tongji.html"));
    for (int page = 0; page < 3; ++page) W().选择夹1->setCurrentIndex(page);
    W().选择夹1->setCurrentIndex(0);
    QVERIFY(browser->isHidden());
    QVERIFY(!browser->isVisible());
    QCOMPARE(counter.shows, 0);
  }

  void albumFrameEnabling() {
    ShowWindow();
    W().选择夹1->setCurrentIndex(1);
    view_->SetAlbumFrameEnabled(false);
    QVERIFY(!W().分组框4->isEnabled());
    QVERIFY(!W().超级列表框_相片->isEnabled());
    QVERIFY(W().查看相册->isEnabled());
    view_->SetAlbumFrameEnabled(true);
    QVERIFY(W().分组框4->isEnabled());
    QVERIFY(W().超级列表框_相片->isEnabled());
  }

  // The view reads and writes the edit boxes in GBK; the screen shows Unicode.
  void editBoxesAndCheckBox() {
    ShowWindow();
    view_->SetEditText(qz::EditBox::QQ, G("号码 123"));
    QCOMPARE(W().编辑框1->text(), U("号码 123"));
    W().保存位置->setFocus();
    // Chinese arrives through the input method, the rest as key strokes.
    QTest::keyClicks(W().保存位置, "D:\\");
    QInputMethodEvent typed;
    typed.setCommitString(U("下载"));
    QApplication::sendEvent(W().保存位置, &typed);
    QTest::keyClicks(W().保存位置, " ");
    QCOMPARE(view_->EditText(qz::EditBox::SaveLocation), G("D:\\下载 "));
    QCOMPARE(view_->EditText(qz::EditBox::QQ), G("号码 123"));

    QVERIFY(!view_->CommentsChecked());
    W().选择框1->setChecked(true);
    QVERIFY(view_->CommentsChecked());
  }

  void listBlogNeedsQqNumber_data() {
    QTest::addColumn<QString>("qq");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << U("   ");
  }

  void listBlogNeedsQqNumber() {
    QFETCH(QString, qq);
    ShowWindow();
    qz::ReportList& blog = Lists().blog;
    blog.SetCell(blog.AppendRow(), 0, "1");
    W().编辑框1->setText(qq);
    QTest::mouseClick(W().查看日志, Qt::LeftButton);
    WaitForAction();
    QCOMPARE(boxes_, (std::vector<Box>{{"提示", "请输入QQ号码！"}}));
    // The list is emptied before the check, in the view too.
    QCOMPARE(W().超级列表框_日志->model()->rowCount(), 0);
  }

  void commentsBoxClickWarns() {
    ShowWindow();
    const QPoint box = W().选择框1->rect().center();
    QTest::mouseClick(W().选择框1, Qt::LeftButton, {}, box);
    QVERIFY(W().选择框1->isChecked());
    WaitForAction();
    QTest::mouseClick(W().选择框1, Qt::LeftButton, {}, box);
    QVERIFY(!W().选择框1->isChecked());
    WaitForAction();
    const Box warning{"提示", "下载日志评论相对较慢，请耐心等待！"};
    QCOMPARE(boxes_, (std::vector<Box>{warning, warning}));
  }

  void browseFillsSaveLocation_data() {
    QTest::addColumn<std::optional<std::string>>("answer");
    QTest::addColumn<QString>("expected");
    // A cancelled picker keeps what was typed.
    QTest::newRow("cancel keeps the typed text") << std::optional<std::string>() << U("旧的位置");
    QTest::newRow("chosen folder as it stands") << std::optional<std::string>("/srv/下载 一") << U("/srv/下载 一");
  }

  void browseFillsSaveLocation() {
    QFETCH(std::optional<std::string>, answer);
    QFETCH(QString, expected);
    ShowWindow();
    W().保存位置->setText(U("旧的位置"));
    pickerAnswer_ = answer;
    QTest::mouseClick(W().浏览, Qt::LeftButton);
    QCOMPARE(pickerPrompts_, (std::vector<std::string>{"选择保存目录"}));
    QCOMPARE(W().保存位置->text(), expected);
    QVERIFY(boxes_.empty());
  }

  void openDownloadDirJoinsTexts_data() {
    QTest::addColumn<QString>("saveLocation");
    QTest::addColumn<QString>("qq");
    QTest::addColumn<std::string>("asBuilt");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("nothing between") << U("D:\\下载") << U("12345") << std::string("D:\\下载12345")
                                     << QUrl::fromLocalFile(U("D:/下载12345"));
    QTest::newRow("separator typed by the user")
        << U("/srv/q/") << U("678") << std::string("/srv/q/678") << QUrl::fromLocalFile(U("/srv/q/678"));
    QTest::newRow("both empty") << QString() << QString() << std::string() << QUrl::fromLocalFile(QString());
  }

  void openDownloadDirJoinsTexts() {
    QFETCH(QString, saveLocation);
    QFETCH(QString, qq);
    QFETCH(std::string, asBuilt);
    QFETCH(QUrl, url);
    ShowWindow();
    W().保存位置->setText(saveLocation);
    W().编辑框1->setText(qq);
    QTest::mouseClick(W().到目录, Qt::LeftButton);
    QCOMPARE(opened_.size(), size_t{1});
    QCOMPARE(opened_[0].asBuilt, asBuilt);
    QCOMPARE(opened_[0].url, url);
  }

  void shellOpensAddressesAsAddresses() {
    view_->ShellOpen("http://127.0.0.1:9/msgrd?V=1&uin=12345");
    QCOMPARE(opened_.size(), size_t{1});
    QCOMPARE(opened_[0].url, QUrl("http://127.0.0.1:9/msgrd?V=1&uin=12345"));
  }

  void boxesGoThroughTheInterceptor() {
    view_->Notice(G("第一行\r\n第二行"));
    view_->ErrorBox(G("创建对象失败！"), G("错误"));
    QCOMPARE(boxes_, (std::vector<Box>{{"提示", "第一行\r\n第二行"}, {"错误", "创建对象失败！"}}));
  }

  // Without an interceptor the boxes are real: modal, one OK button, the
  // notice without an icon, the error box with the information icon.
  void realMessageBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("notice") << false << U("提示") << int(QMessageBox::NoIcon);
    QTest::newRow("error box") << true << U("错误") << int(QMessageBox::Information);
  }

  void realMessageBoxes() {
    QFETCH(bool, error);
    QFETCH(QString, title);
    QFETCH(int, icon);
    qz::qt::SetMessageInterceptor({});
    qunsetenv("QZDL_AUTO_DISMISS");
    struct Seen {
      QString title, text;
      int icon = -1;
      QList<QAbstractButton*> buttons;
      bool modal = false;
      QWidget* parent = nullptr;
    } seen;
    // Looks for the box while it is open, notes what it shows and presses OK.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      closer.stop();
      seen = {box->windowTitle(), box->text(), int(box->icon()), box->buttons(), box->isModal(), box->parentWidget()};
      box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);
    if (error) view_->ErrorBox(G("创建对象失败！"), G("错误"));
    else view_->Notice(G("请输入QQ号码！"));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, error ? U("创建对象失败！") : U("请输入QQ号码！"));
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons.size(), 1);
    QVERIFY(seen.modal);
    QCOMPARE(seen.parent, nullptr);
  }

  void autoDismissPrintsNotices() {
    qz::qt::SetMessageInterceptor({});
    qputenv("QZDL_AUTO_DISMISS", "1");
    // Should a box open after all, it is closed and counted.
    int opened = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++opened;
        box->button(QMessageBox::Ok)->click();
      }
    });
    closer.start(10);
    std::ostringstream captured;
    std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
    view_->Notice(G("第一行\r\n第二行"));
    view_->ErrorBox(G("创建对象失败！"), G("错误"));
    std::cerr.rdbuf(old);
    qunsetenv("QZDL_AUTO_DISMISS");
    QCOMPARE(opened, 0);
    QCOMPARE(captured.str(), std::string("提示: 第一行\\r\\n第二行\n错误: 创建对象失败！\n"));
  }

  // Progress paints the status bar at once and serves no window message, so
  // no handler can slip in; serving and waiting do serve them.
  void progressAndServingMessages() {
    ShowWindow();
    bool served = false;
    QMetaObject::invokeMethod(
        this, [&] { served = true; }, Qt::QueuedConnection);

    view_->Progress(G("正在读取日志列表"), 3, 10);
    QCOMPARE(W().状态条1->currentMessage(), U("正在读取日志列表 3/10"));
    view_->Progress(G("正在读取日志列表"), 15, 0);
    QCOMPARE(W().状态条1->currentMessage(), U("正在读取日志列表 15"));
    QVERIFY(!served);

    view_->WaitWithMessages(0);
    QVERIFY(!served);
    view_->WaitWithMessages(5);
    QVERIFY(served);

    served = false;
    QMetaObject::invokeMethod(
        this, [&] { served = true; }, Qt::QueuedConnection);
    view_->ServePendingMessages();
    QVERIFY(served);
  }

  // Without a CJK font every Chinese character is drawn as the same empty
  // box; with one, two different characters differ.
  void chineseGlyphsRender() {
    auto draw = [this](const QString& text) {
      QImage image(32, 32, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(W().font());
      painter.setPen(Qt::black);
      painter.drawText(image.rect(), Qt::AlignCenter, text);
      return image;
    };
    const QImage ri = draw(U("日")), zhi = draw(U("志"));
    QVERIFY(!InkRows(ri).isEmpty());
    QVERIFY(ri != zhi);
  }

  // 标签4's two lines both show inside its 24 pixels.
  void twoLineLabelShowsBothLines() {
    ShowWindow();
    const QImage image = W().标签4->grab().toImage();
    const QList<int> ink = InkRows(image);
    QVERIFY(!ink.isEmpty());
    const int half = image.height() / 2;
    const bool top = std::any_of(ink.begin(), ink.end(), [&](int y) { return y < half; });
    const bool bottom = std::any_of(ink.begin(), ink.end(), [&](int y) { return y >= half; });
    QVERIFY(top && bottom);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
