#pragma once
// The notification-area icon of MainWindow: its tip, its events, its pop-up
// menu, and showing and hiding MainWindow (minimising sends it to the tray).
// Where the platform has no notification area (offscreen, some desktops) the
// icon is still created but never shown; then nothing hides the window where
// no icon could bring it back: minimising minimises, and a window hidden
// when the notification area goes away is shown again.

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QSystemTrayIcon>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace qz::qt {

enum class TrayEvent {
  LeftRelease = 1,  // toggles MainWindow
  DoubleClick = 2,  // shows MainWindow
  MenuRequest = 3,  // right release or the context-menu key: the tray menu
};

// The event codes one activation of the icon raises, in order; none for
// activity that raises nothing. Qt reports a double-click as a Trigger for
// the first click and a DoubleClick for the second: the first click has
// toggled MainWindow, and the double-click then shows it. Toggling again on
// the second click would take back what the first did (a window in the tray
// would flash up and go again), so a double-click always leaves MainWindow
// shown, the way a person double-clicking the icon means it.
std::vector<int> TrayEventCodes(QSystemTrayIcon::ActivationReason reason);

// Where the tray menu goes: its right edge 5 pixels left of the pointer, its
// top 5 pixels above it. Returns the top-left corner.
QPoint TrayMenuPosition(QPoint pointer, QSize menuSize);

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  struct Commands {
    std::function<void()> checkUpdate;  // 检查更新
    std::function<void()> about;        // 关于程序
    std::function<void()> quit;         // 退出程序; the application's quit when empty
    std::function<void()> signIn;       // 登录 / 退出登录
  };

  TrayIcon(QWidget& mainWindow, Commands commands);
  ~TrayIcon() override;

  // Whether a notification area is there to hold the icon; asked anew each
  // time (the area can come and go). Tests may replace the question.
  bool TrayAvailable() const;
  void SetTrayAvailableProbe(std::function<bool()> probe);
  // How often a hidden MainWindow checks that the icon can still bring it back.
  static constexpr int kTrayWatchMs = 2000;

  // Puts the icon with its tip into the notification area and routes its
  // events to OnTrayEvent. Minimising MainWindow is routed to
  // OnMainWindowMoved from here on.
  void InstallTrayIcon();
  void OnTrayEvent(int code);
  void ShowMainWindow();
  void HideMainWindow();
  // MainWindow moved or changed its placement: minimised means hidden.
  void OnMainWindowMoved();

  // The sign-in entry's text: "登录", or "退出登录" while signed in.
  void SetSignInText(const QString& text);

  QSystemTrayIcon* icon() const { return icon_; }
  QMenu* menu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PopUpMenu();
  void WatchTray();

  QWidget& main_;
  std::function<bool()> trayAvailable_;
  QTimer* watch_ = nullptr;
  QAction* hideEntry_ = nullptr;
  QAction* signInEntry_ = nullptr;
  Commands commands_;
  QSystemTrayIcon* icon_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace qz::qt
