#pragma once
// The notification-area icon of MainWindow: its tip, its events, its pop-up
// menu, and showing and hiding MainWindow (minimising sends it to the tray).
// Where the platform has no notification area (offscreen, some desktops) the
// icon is still created but never shown; the handlers work all the same.

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QSystemTrayIcon>
#include <functional>

class QMenu;
class QWidget;

namespace qz::qt {

enum class TrayEvent {
  LeftRelease = 1,  // toggles MainWindow
  DoubleClick = 2,  // nothing of its own
  MenuRequest = 3,  // right release or the context-menu key: the tray menu
};

// The event code of an activation; 0 for activity that raises nothing.
int TrayEventCode(QSystemTrayIcon::ActivationReason reason);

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
  };

  TrayIcon(QWidget& mainWindow, Commands commands);

  // Puts the icon with its tip into the notification area and routes its
  // events to OnTrayEvent. Minimising MainWindow is routed to
  // OnMainWindowMoved from here on.
  void InstallTrayIcon();
  void OnTrayEvent(int code);
  void ShowMainWindow();
  void HideMainWindow();
  // MainWindow moved or changed its placement: minimised means hidden.
  void OnMainWindowMoved();

  QSystemTrayIcon* icon() const { return icon_; }
  QMenu* menu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PopUpMenu();

  QWidget& main_;
  Commands commands_;
  QSystemTrayIcon* icon_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace qz::qt
