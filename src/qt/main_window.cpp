#include "qt/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <iterator>

#include "qt/action_runner.h"
#include "qt/browser_box.h"
#include "qt/gui_browser.h"
#include "qt/hyperlink.h"
#include "qt/line_label.h"
#include "qt/main_window_layout.h"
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
Control* Place(Control* control, const char* name, QWidget* parent, QRect place) {
  control->setParent(parent);
  control->setObjectName(QString::fromUtf8(name));
  control->setGeometry(place);
  return control;
}

QLabel* NewLabel(const QString& caption) {
  const bool lines = caption.contains(QLatin1Char('\n'));
  auto* label = lines ? new LineLabel(caption) : new QLabel(caption);
  // Labels show their text as it stands, never as markup. A one-line label
  // sits level with the edit box or button beside it.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | (lines ? Qt::AlignTop : Qt::AlignVCenter));
  return label;
}

QPushButton* NewButton(const QString& text) {
  auto* button = new QPushButton(text);
  button->setAutoDefault(false);
  return button;
}

// One control of the layout table, made, named and placed in `parent`.
QWidget* MakeControl(const ControlPlace& control, QWidget* parent) {
  const QString text = QString::fromUtf8(control.text);
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::Label:
      widget = NewLabel(text);
      break;
    case ControlKind::Edit:
      widget = new QLineEdit;
      break;
    case ControlKind::Button:
      widget = NewButton(text);
      break;
    case ControlKind::Link:
      widget = new Hyperlink(text);
      break;
    case ControlKind::Group:
      widget = new QGroupBox(text);
      break;
    case ControlKind::List:
      widget = new ReportView;
      break;
    case ControlKind::CheckBox:
      widget = new QCheckBox(text);
      break;
    case ControlKind::Browser:
      widget = new BrowserBox;
      break;
    case ControlKind::StatusBar:
      widget = new StatusStrip;
      break;
    case ControlKind::Tabs:
      widget = new TabControl;
      break;
  }
  return Place(widget, control.name, parent, control.place);
}

// The control named `name` that the table made, as the member's type.
template <typename Control>
Control* Made(const QHash<QString, QWidget*>& made, const char* name, Control* /*member*/) {
  return qobject_cast<Control*>(made.value(QString::fromUtf8(name)));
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

// `behind` lies under `cover` and shows only where `cover` hides it: nothing
// of it is seen. The picture queue reaches 5 pixels below the blog list that
// covers it; in that strip its bottom frame and the lower part of its
// horizontal scroll bar would show under the blog list's own, a second frame
// with a cut-off scroll bar. Both keep their designed places and sizes.
// The cover's frame counts as not hiding: on a scaled screen the style
// leaves some of its pixels unpainted, and the queue's frame showed through.
void ShowOnlyUnder(QWidget* behind, QFrame* cover) {
  QWidget* window = behind->window();
  const int frame = cover->frameWidth();
  const QRect covered = QRect(behind->mapFrom(window, cover->mapTo(window, QPoint(0, 0))), cover->size())
                            .adjusted(frame, frame, -frame, -frame);
  const QRect shown = behind->rect().intersected(covered);
  if (shown != behind->rect()) behind->setMask(shown);
}

}  // namespace

MainWindow::MainWindow(AppContext& app, QtView& view)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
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
  OrderKeyboardFocus();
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

bool MainWindow::RunAction(std::function<void()> action, const char* doing) {
  if (signIn_->OpenWindow()) return false;
  if (runner_->Busy()) {
    ShowBusyHint();
    return false;
  }
  doing_ = QString::fromUtf8(doing);
  // A stop by the service ends the action it came in, not the next one.
  return runner_->Start([this, action = std::move(action)] {
    app_.report.stoppedByService = false;
    app_.report.sessionEnded = false;
    action();
  });
}

void MainWindow::ShowBusyHint() { 状态条1->ShowHint(doing_ + QString::fromUtf8("，请稍候")); }

void MainWindow::DisableForNewerVersion() {
  setEnabled(false);
  disabledWhy_ = QString::fromUtf8(kDisabledForUpdate);
  状态条1->ShowFinal(disabledWhy_);
}

bool MainWindow::ActionRunning() const { return runner_->Busy(); }

void MainWindow::QuitProgram() {
  // At once: every event loop ends, a box the action waits on included; the
  // action ends at its next transfer and is waited for as the window goes.
  runner_->Cancel();
  QCoreApplication::exit(0);
}

QList<QWidget*> MainWindow::ActionControls() const {
  return {查看日志, 下载,     保存为文本,   生成CHM,  选择框1,    查看相册,
          下载1,    查看视频, 查看说说列表, 下载说说, 下载留言板, 登录};
}

QList<ReportView*> MainWindow::Lists() const {
  return {超级列表框_日志, 超级列表框2,     超级列表框_日志1, 超级列表框_视频,
          超级列表框_相册, 超级列表框_相片, 超级列表框_说说};
}

void MainWindow::OnActionStarted() {
  view_.BeginAction();
  // The last action's final word goes: a box this action shows before its
  // first progress line (a folder it cannot make) must not stand over an
  // older "完成".
  状态条1->ShowFinal(QString());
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
  // A window disabled for a newer version keeps saying why (the tray's
  // 检查更新 still runs over it).
  if (!disabledWhy_.isEmpty()) 状态条1->ShowFinal(disabledWhy_);
  // The service has said the session ended: the window no longer claims it
  // is signed in, and 登录 offers to sign in again.
  if (app_.report.sessionEnded) {
    app_.report.sessionEnded = false;
    signIn_->SessionEnded();
  }
  if (closeAfterAction_) {
    closeAfterAction_ = false;
    close();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // While an action runs, the controls that would start another one take no
  // mouse click or key; the status bar says what runs instead. Tab and
  // Shift+Tab still move the focus on.
  if (runner_ && runner_->Busy()) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) break;
        if (event->type() == QEvent::KeyPress) ShowBusyHint();
        return true;
      }
      case QEvent::MouseButtonPress:
        ShowBusyHint();
        return true;
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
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
  QHash<QString, QWidget*> made;
  for (const ControlPlace& control : MainWindowLayout()) {
    const QString parentName = QString::fromUtf8(control.parent);
    QWidget* parent = parentName.isEmpty() ? this : made.value(parentName);
    QWidget* widget = MakeControl(control, parent);
    made.insert(widget->objectName(), widget);
    if (control.kind == ControlKind::Tabs) {
      auto* tabs = static_cast<TabControl*>(widget);
      made.insert("page1", tabs->AddPage(QString::fromUtf8(" 日志下载 ")));
      made.insert("page2", tabs->AddPage(QString::fromUtf8(" 相册下载 ")));
      made.insert("page3", tabs->AddPage(QString::fromUtf8(" 视频下载 ")));
      made.insert("page4", tabs->AddPage(QString::fromUtf8(" 说说下载 ")));
    }
  }
  标签1 = Made(made, "标签1", 标签1);
  编辑框1 = Made(made, "编辑框1", 编辑框1);
  标签2 = Made(made, "标签2", 标签2);
  保存位置 = Made(made, "保存位置", 保存位置);
  浏览 = Made(made, "浏览", 浏览);
  使用说明 = Made(made, "使用说明", 使用说明);
  联系作者 = Made(made, "联系作者", 联系作者);
  登录 = Made(made, "登录", 登录);
  // Its text, "登录" or "退出登录", sits at the right end of its box, next to 使用说明.
  登录->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  到目录 = Made(made, "到目录", 到目录);
  状态条1 = Made(made, "状态条1", 状态条1);
  选择夹1 = Made(made, "选择夹1", 选择夹1);
  超级列表框_日志 = Made(made, "超级列表框_日志", 超级列表框_日志);
  生成CHM = Made(made, "生成CHM", 生成CHM);
  保存为文本 = Made(made, "保存为文本", 保存为文本);
  下载 = Made(made, "下载", 下载);
  查看日志 = Made(made, "查看日志", 查看日志);
  分组框2 = Made(made, "分组框2", 分组框2);
  选择框1 = Made(made, "选择框1", 选择框1);
  标签4 = Made(made, "标签4", 标签4);
  分组框7 = Made(made, "分组框7", 分组框7);
  超级列表框2 = Made(made, "超级列表框2", 超级列表框2);
  超文本浏览框1 = Made(made, "超文本浏览框1", 超文本浏览框1);
  分组框1 = Made(made, "分组框1", 分组框1);
  下载1 = Made(made, "下载1", 下载1);
  查看相册 = Made(made, "查看相册", 查看相册);
  分组框4 = Made(made, "分组框4", 分组框4);
  分组框5 = Made(made, "分组框5", 分组框5);
  超级列表框_相册 = Made(made, "超级列表框_相册", 超级列表框_相册);
  分组框6 = Made(made, "分组框6", 分组框6);
  超级列表框_相片 = Made(made, "超级列表框_相片", 超级列表框_相片);
  分组框3 = Made(made, "分组框3", 分组框3);
  查看视频 = Made(made, "查看视频", 查看视频);
  分组框9 = Made(made, "分组框9", 分组框9);
  标签3 = Made(made, "标签3", 标签3);
  分组框10 = Made(made, "分组框10", 分组框10);
  超级列表框_视频 = Made(made, "超级列表框_视频", 超级列表框_视频);
  超级列表框_日志1 = Made(made, "超级列表框_日志1", 超级列表框_日志1);
  分组框8 = Made(made, "分组框8", 分组框8);
  下载说说 = Made(made, "下载说说", 下载说说);
  下载留言板 = Made(made, "下载留言板", 下载留言板);
  查看说说列表 = Made(made, "查看说说列表", 查看说说列表);
  分组框12 = Made(made, "分组框12", 分组框12);
  分组框13 = Made(made, "分组框13", 分组框13);
  超级列表框_说说 = Made(made, "超级列表框_说说", 超级列表框_说说);
  分组框11 = Made(made, "分组框11", 分组框11);
  超文本浏览框1->hide();  // it only loads pages; nothing ever shows it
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
  Stack({下载说说, 下载留言板, 查看说说列表, 分组框12, 分组框11});
  ShowOnlyUnder(超级列表框2, 超级列表框_日志);
  ShowOnlyUnder(超级列表框_日志1, 超级列表框_视频);
}

void MainWindow::OrderKeyboardFocus() {
  // The working lists behind the blog list and the video list take no
  // focus: it would sit where no one sees it.
  超级列表框2->setFocusPolicy(Qt::NoFocus);
  超级列表框_日志1->setFocusPolicy(Qt::NoFocus);
  // Tab goes in reading order: the QQ-number row, the tab strip, the page
  // shown from top to bottom and left to right, then 到下载目录 at the right
  // end of the bottom row. One chain serves the four pages, since Tab
  // passes over the controls of the pages not shown.
  QWidget* const order[] = {// The top row and the tabs.
                            编辑框1, 保存位置, 浏览, 选择夹1->tabBar(),
                            // Page 1.
                            查看日志, 超级列表框_日志, 选择框1, 下载, 保存为文本, 生成CHM,
                            // Page 2.
                            查看相册, 超级列表框_相册, 超级列表框_相片, 下载1,
                            // Page 3.
                            查看视频, 超级列表框_视频,
                            // Page 4.
                            查看说说列表, 超级列表框_说说, 下载说说, 下载留言板,
                            // The bottom row's right end.
                            到目录};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::BindLists() {
  MainLists& lists = app_.lists;
  超级列表框_日志->Bind(lists.blog);
  超级列表框2->Bind(lists.pictureQueue);
  超级列表框_日志1->Bind(lists.scan);
  超级列表框_视频->Bind(lists.videos);
  超级列表框_相册->Bind(lists.albums);
  超级列表框_相片->Bind(lists.photos);
  超级列表框_说说->Bind(lists.moods);
}

void MainWindow::ConnectEvents() {
  connect(浏览, &QPushButton::clicked, this, &MainWindow::OnBrowseClicked);
  connect(编辑框1, &QLineEdit::returnPressed, this, &MainWindow::OnQqReturnPressed);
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
  connect(查看说说列表, &QPushButton::clicked, this, &MainWindow::OnListMoodsClicked);
  connect(下载说说, &QPushButton::clicked, this, &MainWindow::OnDownloadMoodsClicked);
  connect(下载留言板, &QPushButton::clicked, this, &MainWindow::OnDownloadBoardClicked);
}

void MainWindow::AddCreatedHook(CreatedHook hook) { createdHooks_.push_back(std::move(hook)); }

void MainWindow::OnMainWindowCreated() {
  for (const CreatedHook& hook : createdHooks_) hook(*this);
  // Nothing reads the statistics page; loading it is all that is wanted.
  超文本浏览框1->Navigate(app_.hosts.Url(Host::Publisher, "/tongji.html"));
}

}  // namespace qz::qt
