#pragma once
// MainWindow: the one main window. Every control has its designed place,
// text and name (the object name is the member's name); the report lists are
// views over the core lists of qz::AppContext, and each event is bound to the
// handler named after what it does.

#include <QWidget>
#include <functional>
#include <vector>

#include "shell/app_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qz::qt {

class ActionRunner;
class BrowserBox;
class Hyperlink;
class QtView;
class ReportView;
class SignInCommands;
class StatusStrip;
class TabControl;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The outer size: the frame the window manager draws is inside it.
  static constexpr int kWidth = 639;
  static constexpr int kHeight = 656;
  static constexpr int kStatusHeight = 20;
  // The title bar's text (UTF-8); signed in, the QQ number follows it.
  static constexpr const char* kTitle = "VorlixQQ空间下载器 V 3.2";
  // What an action does when its starter names nothing more precise (UTF-8).
  static constexpr const char* kDoing = "正在处理";
  // The status bar while a newer version keeps the window disabled (UTF-8).
  static constexpr const char* kDisabledForUpdate = "发现新版本，请更新后使用";

  // Lays out the controls, shows the lists of `app` in them and attaches
  // `view` to them. `app` and `view` must outlive the window.
  MainWindow(AppContext& app, QtView& view);
  ~MainWindow() override;

  AppContext& app() const { return app_; }

  // Runs `action` on the worker thread, one action at a time: false, and
  // nothing runs, while another action runs or the sign-in window is open
  // (the session must not change under an action). The handlers of the buttons,
  // the list header, the list double-clicks and the tray's 检查更新 start
  // their actions through it.
  // `doing` (UTF-8) says what the action does, as in "正在下载日志": a
  // click refused while it runs shows it in the status bar, with
  // "，请稍候".
  bool RunAction(std::function<void()> action, const char* doing = kDoing);
  bool ActionRunning() const;
  ActionRunner& runner() const { return *runner_; }
  // 登录 / 退出登录, for the link and the tray menu.
  SignInCommands& signIn() const { return *signIn_; }
  // Ends the program as 退出程序 does: at once; a running action is
  // cancelled and waited for when the window is destroyed.
  void QuitProgram();
  // The start-up update check found a newer version: the window is disabled
  // for the rest of the run, and its status bar says why.
  void DisableForNewerVersion();

  // Start-up work that needs the window: hooks run in the order added, when
  // OnMainWindowCreated runs (the tray icon first, then the update check).
  using CreatedHook = std::function<void(MainWindow&)>;
  void AddCreatedHook(CreatedHook hook);
  // The window's creation handler: runs the hooks, then points the hidden
  // browser box at the publisher's statistics page.
  void OnMainWindowCreated();

  // The window.
  QLabel* 标签1 = nullptr;
  QLineEdit* 编辑框1 = nullptr;
  QLabel* 标签2 = nullptr;
  QLineEdit* 保存位置 = nullptr;
  QPushButton* 浏览 = nullptr;
  Hyperlink* 使用说明 = nullptr;
  Hyperlink* 联系作者 = nullptr;
  // Added beside the two designed links, in the free space left of them.
  Hyperlink* 登录 = nullptr;
  QPushButton* 到目录 = nullptr;
  StatusStrip* 状态条1 = nullptr;
  TabControl* 选择夹1 = nullptr;
  // Page 1, blog posts.
  ReportView* 超级列表框_日志 = nullptr;
  QPushButton* 生成CHM = nullptr;
  QPushButton* 保存为文本 = nullptr;
  QPushButton* 下载 = nullptr;
  QPushButton* 查看日志 = nullptr;
  QGroupBox* 分组框2 = nullptr;
  QCheckBox* 选择框1 = nullptr;
  QLabel* 标签4 = nullptr;
  QGroupBox* 分组框7 = nullptr;
  ReportView* 超级列表框2 = nullptr;
  BrowserBox* 超文本浏览框1 = nullptr;
  QGroupBox* 分组框1 = nullptr;
  // Page 2, albums.
  QPushButton* 下载1 = nullptr;
  QPushButton* 查看相册 = nullptr;
  QGroupBox* 分组框4 = nullptr;
  QGroupBox* 分组框5 = nullptr;
  ReportView* 超级列表框_相册 = nullptr;
  QGroupBox* 分组框6 = nullptr;
  ReportView* 超级列表框_相片 = nullptr;
  QGroupBox* 分组框3 = nullptr;
  // Page 3, videos.
  QPushButton* 查看视频 = nullptr;
  QGroupBox* 分组框9 = nullptr;
  QLabel* 标签3 = nullptr;
  QGroupBox* 分组框10 = nullptr;
  ReportView* 超级列表框_视频 = nullptr;
  ReportView* 超级列表框_日志1 = nullptr;
  QGroupBox* 分组框8 = nullptr;
  // Page 4, short posts and the message board.
  QPushButton* 下载说说 = nullptr;
  QPushButton* 下载留言板 = nullptr;
  QPushButton* 查看说说列表 = nullptr;
  QGroupBox* 分组框12 = nullptr;
  QGroupBox* 分组框13 = nullptr;
  ReportView* 超级列表框_说说 = nullptr;
  QGroupBox* 分组框11 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeepOuterSize();
  void DockStatusBar();
  void OnActionStarted();
  void OnActionFinished();
  // A click that would start a second action: the status bar says what runs.
  void ShowBusyHint();
  QList<QWidget*> ActionControls() const;
  QList<ReportView*> Lists() const;

  void CreateControls();
  void StackControls();
  void OrderKeyboardFocus();
  void BindLists();
  void ConnectEvents();

  // Event handlers (main_window_events.cpp).
  void OnBrowseClicked();
  void OnQqReturnPressed();
  void OnOpenDownloadDirClicked();
  void OnUsageLinkPressed();
  void OnContactLinkPressed();
  void OnSignInLinkPressed();
  void OnListBlogClicked();
  void OnDownloadBlogClicked();
  void OnSaveAsTextClicked();
  void OnBuildChmClicked();
  void OnBlogHeaderClicked(int column);
  void OnCommentsBoxClicked();
  void OnListAlbumsClicked();
  void OnDownloadPhotosClicked();
  void OnAlbumListDoubleClicked();
  void OnScanVideosClicked();
  void OnVideoListDoubleClicked();
  void OnListMoodsClicked();
  void OnDownloadMoodsClicked();
  void OnDownloadBoardClicked();

  AppContext& app_;
  QtView& view_;
  ActionRunner* runner_ = nullptr;
  SignInCommands* signIn_ = nullptr;
  bool closeAfterAction_ = false;
  QString doing_;        // what the running action does
  QString disabledWhy_;  // why the window is disabled, if it is
  std::vector<CreatedHook> createdHooks_;
};

}  // namespace qz::qt
