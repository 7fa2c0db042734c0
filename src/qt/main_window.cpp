#include "qt/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt/action_runner.h"
#include "qt/browser_box.h"
#include "qt/gui_browser.h"
#include "qt/hyperlink.h"
#include "qt/line_label.h"
#include "qt/qt_view.h"
#include "qt/report_view.h"
#include "qt/sign_in_commands.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"
#include "qt/window_placement.h"
#include "qt/screen_text.h"

namespace qz::qt {

namespace {

template <typename Control>
Control* Place(Control* control, const char* name, QWidget* parent, int left, int top, int width, int height) {
  control->setParent(parent);
  control->setObjectName(QString::fromUtf8(name));
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* Label(const char* name, QWidget* parent, QRect place, const char* text) {
  const QString caption = QString::fromUtf8(text);
  const bool lines = caption.contains(QLatin1Char('\n'));
  auto* label = lines ? new LineLabel(caption) : new QLabel(caption);
  // Labels show their text as it stands, never as markup. A one-line label
  // sits level with the edit box or button beside it.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | (lines ? Qt::AlignTop : Qt::AlignVCenter));
  return Place(label, name, parent, place.x(), place.y(), place.width(), place.height());
}

QLineEdit* Edit(const char* name, QWidget* parent, QRect place) {
  return Place(new QLineEdit, name, parent, place.x(), place.y(), place.width(), place.height());
}

QPushButton* Button(const char* name, QWidget* parent, QRect place, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text));
  button->setAutoDefault(false);
  return Place(button, name, parent, place.x(), place.y(), place.width(), place.height());
}

QGroupBox* Group(const char* name, QWidget* parent, QRect place, const char* caption = "") {
  return Place(new QGroupBox(QString::fromUtf8(caption)), name, parent, place.x(), place.y(), place.width(),
               place.height());
}

ReportView* List(const char* name, QWidget* parent, QRect place) {
  return Place(new ReportView, name, parent, place.x(), place.y(), place.width(), place.height());
}

Hyperlink* Link(const char* name, QWidget* parent, QRect place, const char* text) {
  return Place(new Hyperlink(QString::fromUtf8(text)), name, parent, place.x(), place.y(), place.width(),
               place.height());
}

// Siblings listed topmost first, as the layout lists them: a control listed
// earlier covers one listed later where they overlap (the blog list covers
// the picture queue, the video list the working list behind it). Group boxes
// are frames: they lie beneath all their siblings, so the controls they frame
// get the mouse.
void Stack(std::initializer_list<QWidget*> topmostFirst) {
  for (QWidget* control : topmostFirst) control->lower();
  for (QWidget* control : topmostFirst)
    if (qobject_cast<QGroupBox*>(control)) control->lower();
}

}  // namespace

MainWindow::MainWindow(AppContext& app, QtView& view)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app),
      view_(view) {
  setWindowTitle(QString::fromUtf8(kTitle));
  setFixedSize(kWidth, kHeight);
  // The places were laid out for 12-pixel text ("选择保存位置" fills its 76
  // pixels); a larger default font would spill out of them.
  QFont designFont;
  designFont.setPixelSize(12);
  setFont(designFont);

  CreateControls();
  StackControls();
  BindLists();
  ConnectEvents();
  DockStatusBar();
  view_.Attach(this);

  InstallGuiWindowTree();
  runner_ = new ActionRunner(view_.CancelFlag(), this);
  connect(runner_, &ActionRunner::started, this, &MainWindow::OnActionStarted);
  connect(runner_, &ActionRunner::finished, this, &MainWindow::OnActionFinished);
  signIn_ = new SignInCommands(*this, app_, SessionStore::ForUser());
  for (QWidget* control : ActionControls()) control->installEventFilter(this);
  CentreOnScreen(*this);
}

MainWindow::~MainWindow() {
  // The action must not outlive the lists and controls it works on.
  runner_->Cancel();
  runner_->WaitUntilIdle();
  view_.Attach(nullptr);
}

bool MainWindow::RunAction(std::function<void()> action) {
  if (signIn_->OpenWindow()) return false;
  // A stop by the service ends the action it came in, not the next one.
  return runner_->Start([this, action = std::move(action)] {
    app_.report.stoppedByService = false;
    action();
  });
}

bool MainWindow::ActionRunning() const { return runner_->Busy(); }

void MainWindow::QuitProgram() {
  // At once: every event loop ends, a box the action waits on included; the
  // action ends at its next transfer and is waited for as the window goes.
  runner_->Cancel();
  QCoreApplication::exit(0);
}

QList<QWidget*> MainWindow::ActionControls() const {
  return {查看日志, 下载, 保存为文本, 生成CHM, 选择框1, 查看相册, 下载1, 查看视频, 登录};
}

QList<ReportView*> MainWindow::Lists() const {
  return {超级列表框_日志, 超级列表框2, 超级列表框_日志1, 超级列表框_视频, 超级列表框_相册, 超级列表框_相片};
}

void MainWindow::OnActionStarted() {
  view_.BeginAction();
  for (ReportView* list : Lists()) list->SetLocked(true);
  setCursor(Qt::BusyCursor);
}

void MainWindow::OnActionFinished() {
  view_.EndAction();
  for (ReportView* list : Lists()) list->SetLocked(false);
  unsetCursor();
  // The bar ends with what the action said last, on one line: its counts of
  // rows listed or files written, or why it stopped. Never a progress count
  // of work that may not have been done.
  状态条1->ShowFinal(ToScreen(view_.LastBoxText()).simplified());
  if (closeAfterAction_) {
    closeAfterAction_ = false;
    close();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // While an action runs, the controls that would start another one take no
  // mouse click or key: nothing happens, as with a click on a busy window.
  if (runner_ && runner_->Busy()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close box during an action cancels it; once it has ended, the window
  // closes as it would have without one.
  if (runner_->Busy()) {
    closeAfterAction_ = true;
    runner_->Cancel();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  KeepOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  KeepOuterSize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  DockStatusBar();
}

void MainWindow::KeepOuterSize() {
  // 639 x 656 is the outer size, frame and title bar included, as for the
  // small windows; the client area is what the frame leaves.
  if (qz::qt::FitOuterSize(*this, QSize(kWidth, kHeight))) CentreOnScreen(*this);
}

void MainWindow::DockStatusBar() {
  // A status bar docks along the bottom edge, the full width of the window.
  if (状态条1) 状态条1->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
}

void MainWindow::CreateControls() {
  QWidget* w = this;
  标签1 = Label("标签1", w, {27, 46, 56, 24}, "QQ号码");
  编辑框1 = Edit("编辑框1", w, {80, 46, 96, 24});
  标签2 = Label("标签2", w, {204, 46, 76, 24}, "选择保存位置");
  保存位置 = Edit("保存位置", w, {281, 46, 96, 24});
  浏览 = Button("浏览", w, {384, 46, 56, 24}, "浏览");
  使用说明 = Link("使用说明", w, {498, 5, 56, 20}, "使用说明");
  联系作者 = Link("联系作者", w, {574, 5, 56, 20}, "联系作者");
  // Its box is as wide as the other two and keeps their spacing; the text,
  // "登录" or "退出登录", sits at its right end, next to 使用说明.
  登录 = Link("登录", w, {422, 5, 56, 20}, "登录");
  登录->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  到目录 = Button("到目录", w, {520, 543, 88, 24}, "到下载目录");
  状态条1 = Place(new StatusStrip, "状态条1", w, 0, 440, 572, 20);
  选择夹1 = Place(new TabControl, "选择夹1", w, 2, 7, 630, 600);
  QWidget* page1 = 选择夹1->AddPage(QString::fromUtf8(" 日志下载 "));
  QWidget* page2 = 选择夹1->AddPage(QString::fromUtf8(" 相册下载 "));
  QWidget* page3 = 选择夹1->AddPage(QString::fromUtf8(" 视频下载 "));

  超级列表框_日志 = List("超级列表框_日志", page1, {16, 103, 594, 416});
  生成CHM = Button("生成CHM", page1, {306, 539, 104, 24}, "生成CHM电子书");
  保存为文本 = Button("保存为文本", page1, {196, 540, 88, 24}, "保存为文本");
  下载 = Button("下载", page1, {86, 540, 88, 24}, "下载日志");
  查看日志 = Button("查看日志", page1, {490, 39, 109, 24}, "查看日志列表");
  分组框2 = Group("分组框2", page1, {8, 80, 613, 507});
  选择框1 = Place(new QCheckBox(QString::fromUtf8("选择框")), "选择框1", 分组框2, 5, 458, 16, 16);
  // Two lines on the screen: the line break of the designed text is CR LF,
  // which Qt writes as LF.
  标签4 = Label("标签4", 分组框2, {21, 460, 51, 24}, "是否下载\n日志评论");
  分组框7 = Group("分组框7", 分组框2, {4, 9, 604, 440}, "日志列表");
  超级列表框2 = List("超级列表框2", 分组框2, {8, 204, 589, 240});
  超文本浏览框1 = Place(new BrowserBox, "超文本浏览框1", 分组框2, 446, 17, 152, 134);
  超文本浏览框1->hide();  // it only loads pages; nothing ever shows it
  分组框1 = Group("分组框1", page1, {8, 21, 613, 53});

  下载1 = Button("下载1", page2, {17, 540, 88, 24}, "下载相册");
  查看相册 = Button("查看相册", page2, {490, 39, 109, 24}, "查看相册列表");
  分组框4 = Group("分组框4", page2, {8, 80, 613, 507});
  分组框5 = Group("分组框5", 分组框4, {4, 8, 604, 192}, "相册列表");
  超级列表框_相册 = List("超级列表框_相册", 分组框4, {8, 23, 594, 168});
  分组框6 = Group("分组框6", 分组框4, {4, 202, 604, 247}, "相片列表");
  超级列表框_相片 = List("超级列表框_相片", 分组框4, {8, 215, 594, 224});
  分组框3 = Group("分组框3", page2, {8, 21, 613, 53});

  查看视频 = Button("查看视频", page3, {490, 39, 109, 24}, "查看视频列表");
  分组框9 = Group("分组框9", page3, {8, 80, 613, 507});
  标签3 = Label("标签3", 分组框9, {8, 453, 256, 24}, "* 双击上面列表中检测到的视频进入下载窗口。");
  分组框10 = Group("分组框10", 分组框9, {4, 8, 604, 440}, "视频列表");
  超级列表框_视频 = List("超级列表框_视频", 分组框10, {4, 15, 594, 416});
  超级列表框_日志1 = List("超级列表框_日志1", 分组框10, {52, 103, 472, 289});
  分组框8 = Group("分组框8", page3, {8, 21, 613, 53});
}

void MainWindow::StackControls() {
  // The window's own controls (the QQ-number row, the links, 到目录 and the
  // status bar) lie over the tab control, on every page.
  Stack({标签1, 编辑框1, 标签2, 保存位置, 浏览, 登录, 使用说明, 联系作者, 到目录, 状态条1, 选择夹1});
  Stack({超级列表框_日志, 生成CHM, 保存为文本, 下载, 查看日志, 分组框2, 分组框1});
  Stack({选择框1, 标签4, 分组框7, 超级列表框2, 超文本浏览框1});
  Stack({下载1, 查看相册, 分组框4, 分组框3});
  Stack({分组框5, 超级列表框_相册, 分组框6, 超级列表框_相片});
  Stack({查看视频, 分组框9, 分组框8});
  Stack({标签3, 分组框10});
  Stack({超级列表框_视频, 超级列表框_日志1});
}

void MainWindow::BindLists() {
  MainLists& lists = app_.lists;
  超级列表框_日志->Bind(lists.blog);
  超级列表框2->Bind(lists.pictureQueue);
  超级列表框_日志1->Bind(lists.scan);
  超级列表框_视频->Bind(lists.videos);
  超级列表框_相册->Bind(lists.albums);
  超级列表框_相片->Bind(lists.photos);
}

void MainWindow::ConnectEvents() {
  connect(浏览, &QPushButton::clicked, this, &MainWindow::OnBrowseClicked);
  connect(到目录, &QPushButton::clicked, this, &MainWindow::OnOpenDownloadDirClicked);
  connect(使用说明, &Hyperlink::leftButtonPressed, this, &MainWindow::OnUsageLinkPressed);
  connect(联系作者, &Hyperlink::leftButtonPressed, this, &MainWindow::OnContactLinkPressed);
  connect(登录, &Hyperlink::leftButtonPressed, this, &MainWindow::OnSignInLinkPressed);
  connect(查看日志, &QPushButton::clicked, this, &MainWindow::OnListBlogClicked);
  connect(下载, &QPushButton::clicked, this, &MainWindow::OnDownloadBlogClicked);
  connect(保存为文本, &QPushButton::clicked, this, &MainWindow::OnSaveAsTextClicked);
  connect(生成CHM, &QPushButton::clicked, this, &MainWindow::OnBuildChmClicked);
  connect(超级列表框_日志, &ReportView::headerClicked, this, &MainWindow::OnBlogHeaderClicked);
  connect(选择框1, &QCheckBox::clicked, this, &MainWindow::OnCommentsBoxClicked);
  connect(查看相册, &QPushButton::clicked, this, &MainWindow::OnListAlbumsClicked);
  connect(下载1, &QPushButton::clicked, this, &MainWindow::OnDownloadPhotosClicked);
  connect(超级列表框_相册, &ReportView::listDoubleClicked, this, &MainWindow::OnAlbumListDoubleClicked);
  connect(查看视频, &QPushButton::clicked, this, &MainWindow::OnScanVideosClicked);
  connect(超级列表框_视频, &ReportView::listDoubleClicked, this, &MainWindow::OnVideoListDoubleClicked);
}

void MainWindow::AddCreatedHook(CreatedHook hook) { createdHooks_.push_back(std::move(hook)); }

void MainWindow::OnMainWindowCreated() {
  for (const CreatedHook& hook : createdHooks_) hook(*this);
  // Nothing reads the statistics page; loading it is all that is wanted.
  超文本浏览框1->Navigate(app_.hosts.Url(Host::Publisher, "/tongji.html"));
}

}  // namespace qz::qt
