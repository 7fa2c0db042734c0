#include "qt/tray_menu.h"

#include <QMenu>

namespace qz::qt {

QMenu* BuildTrayMenu(QWidget* owner, const TrayMenuCommands& commands) {
  auto* menu = new QMenu(QStringLiteral("托盘菜单"), owner);
  menu->setObjectName(QStringLiteral("托盘菜单"));
  // Each entry runs its command through the menu's own copy, so the caller's
  // table may go away.
  auto add = [menu](const QString& text, const std::function<void()>& command) {
    QAction* action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, menu, [command] {
      if (command) command();
    });
  };
  add(QStringLiteral("显示程序"), commands.show);
  add(QStringLiteral("隐藏程序"), commands.hide);
  menu->addSeparator();
  add(QStringLiteral("检查更新"), commands.checkUpdate);
  add(QStringLiteral("登录"), commands.signIn);
  menu->addSeparator();
  add(QStringLiteral("关于程序"), commands.about);
  add(QStringLiteral("退出程序"), commands.quit);
  return menu;
}

}  // namespace qz::qt
