#include "qt/tray_icon.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "qt/program_icon.h"
#include "qt/tray_menu.h"
#include "qt/window_placement.h"

namespace qz::qt {

int TrayEventCode(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return static_cast<int>(TrayEvent::LeftRelease);
    case QSystemTrayIcon::DoubleClick: return static_cast<int>(TrayEvent::DoubleClick);
    case QSystemTrayIcon::Context: return static_cast<int>(TrayEvent::MenuRequest);
    default: return 0;
  }
}

QPoint TrayMenuPosition(QPoint pointer, QSize menuSize) {
  return {pointer.x() - 5 - menuSize.width(), pointer.y() - 5};
}

TrayIcon::TrayIcon(QWidget& mainWindow, Commands commands)
    : QObject(&mainWindow), main_(mainWindow), commands_(std::move(commands)) {
  if (!commands_.quit) commands_.quit = [] { QCoreApplication::quit(); };
  menu_ = BuildTrayMenu(&main_, {[this] { ShowMainWindow(); }, [this] { HideMainWindow(); },
                                 commands_.checkUpdate, commands_.about, commands_.quit});
}

void TrayIcon::InstallTrayIcon() {
  if (icon_) return;
  icon_ = new QSystemTrayIcon(ProgramIcon(), this);
  icon_->setToolTip(QStringLiteral("VorlixQQ空间下载器"));
  connect(icon_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) { OnTrayEvent(TrayEventCode(reason)); });
  if (QSystemTrayIcon::isSystemTrayAvailable()) icon_->show();
  main_.installEventFilter(this);
}

void TrayIcon::OnTrayEvent(int code) {
  switch (static_cast<TrayEvent>(code)) {
    case TrayEvent::MenuRequest:
      PopUpMenu();
      break;
    case TrayEvent::LeftRelease:
      if (main_.isVisible()) main_.hide();
      else ShowMainWindow();
      break;
    default:
      break;
  }
}

void TrayIcon::PopUpMenu() {
  // The menu belongs to MainWindow, which comes to the foreground first so
  // the menu closes when the user clicks elsewhere.
  main_.activateWindow();
  menu_->popup(TrayMenuPosition(QCursor::pos(), menu_->sizeHint()));
}

void TrayIcon::ShowMainWindow() {
  main_.show();
  if (main_.isMinimized() || main_.isMaximized()) main_.showNormal();
  CentreOnScreen(main_);
}

void TrayIcon::HideMainWindow() { main_.hide(); }

void TrayIcon::OnMainWindowMoved() {
  if (main_.isMinimized()) main_.hide();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  // Queued: the placement change is reported before the window has finished
  // minimising (Qt shows the window again right after the state change), so
  // the handler runs once it has, like a position-changed notification.
  if (watched == &main_ && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Move))
    QMetaObject::invokeMethod(this, &TrayIcon::OnMainWindowMoved, Qt::QueuedConnection);
  return QObject::eventFilter(watched, event);
}

}  // namespace qz::qt
