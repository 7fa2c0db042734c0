#include "qt/tray_icon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "qt/program_icon.h"
#include "qt/tray_menu.h"
#include "qt/window_placement.h"

namespace qz::qt {

std::vector<int> TrayEventCodes(QSystemTrayIcon::ActivationReason reason) {
  constexpr int kLeftRelease = static_cast<int>(TrayEvent::LeftRelease);
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {kLeftRelease};
    case QSystemTrayIcon::DoubleClick:
      return {static_cast<int>(TrayEvent::DoubleClick)};
    case QSystemTrayIcon::Context:
      return {static_cast<int>(TrayEvent::MenuRequest)};
    default:
      return {};
  }
}

QPoint TrayMenuPosition(QPoint pointer, QSize menuSize) {
  return {pointer.x() - 5 - menuSize.width(), pointer.y() - 5};
}

TrayIcon::TrayIcon(QWidget& mainWindow, Commands commands)
    : QObject(&mainWindow), main_(mainWindow), commands_(std::move(commands)) {
  if (!commands_.quit) commands_.quit = [] { QCoreApplication::quit(); };
  trayAvailable_ = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
  // The menu has no parent widget: it must work while MainWindow is disabled
  // (after the start-up update prompt), which would disable its children.
  menu_ = BuildTrayMenu(nullptr, {[this] { ShowMainWindow(); }, [this] { HideMainWindow(); }, commands_.checkUpdate,
                                  commands_.signIn, commands_.about, commands_.quit});
  for (QAction* entry : menu_->actions()) {
    if (entry->text() == QStringLiteral("隐藏程序")) hideEntry_ = entry;
    if (entry->text() == QStringLiteral("登录")) signInEntry_ = entry;
  }
  watch_ = new QTimer(this);
  watch_->setInterval(kTrayWatchMs);
  connect(watch_, &QTimer::timeout, this, &TrayIcon::WatchTray);
}

TrayIcon::~TrayIcon() { delete menu_; }

bool TrayIcon::TrayAvailable() const { return trayAvailable_(); }

void TrayIcon::SetSignInText(const QString& text) {
  if (signInEntry_) signInEntry_->setText(text);
}

void TrayIcon::SetTrayAvailableProbe(std::function<bool()> probe) { trayAvailable_ = std::move(probe); }

void TrayIcon::WatchTray() {
  // The notification area went away while the window sat in it: without
  // the icon nothing could show it again.
  if (!main_.isVisible() && !TrayAvailable()) ShowMainWindow();
}

void TrayIcon::InstallTrayIcon() {
  if (icon_) return;
  icon_ = new QSystemTrayIcon(ProgramIcon(), this);
  icon_->setToolTip(QStringLiteral("VorlixQQ空间下载器"));
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    for (int code : TrayEventCodes(reason)) OnTrayEvent(code);
  });
  if (TrayAvailable()) icon_->show();
  main_.installEventFilter(this);
  watch_->start();
}

void TrayIcon::OnTrayEvent(int code) {
  switch (static_cast<TrayEvent>(code)) {
    case TrayEvent::MenuRequest:
      PopUpMenu();
      break;
    case TrayEvent::LeftRelease:
      if (main_.isVisible()) HideMainWindow();
      else ShowMainWindow();
      break;
    case TrayEvent::DoubleClick:
      ShowMainWindow();
      break;
    default:
      break;
  }
}

void TrayIcon::PopUpMenu() {
  // The menu belongs to MainWindow, which comes to the foreground first so
  // the menu closes when the user clicks elsewhere.
  main_.activateWindow();
  // Hiding is offered only where the icon can bring the window back.
  if (hideEntry_) hideEntry_->setVisible(TrayAvailable());
  menu_->popup(TrayMenuPosition(QCursor::pos(), menu_->sizeHint()));
}

void TrayIcon::ShowMainWindow() {
  main_.show();
  if (main_.isMinimized() || main_.isMaximized()) main_.showNormal();
  CentreOnScreen(main_);
  // A window manager may minimise a modal window (AboutWindow, a notice)
  // together with MainWindow, even one that asks for no minimise box; left
  // so, MainWindow would come back taking no input with nothing to answer.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &main_ && modal->isMinimized()) {
    modal->showNormal();
    modal->raise();
    modal->activateWindow();
  }
}

void TrayIcon::HideMainWindow() {
  if (TrayAvailable()) main_.hide();
}

void TrayIcon::OnMainWindowMoved() {
  // Without a notification area a minimised window stays on the task bar.
  if (main_.isMinimized() && TrayAvailable()) main_.hide();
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
