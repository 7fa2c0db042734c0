#pragma once
// The tray menu "托盘菜单": its entries in order. MainWindow shows no menu
// bar; the entries only ever appear as the tray icon's pop-up menu. The
// designed seven have the sign-in entry (登录, or 退出登录 when signed in)
// beside 检查更新, the other command that speaks to the service.

#include <functional>

class QMenu;
class QWidget;

namespace qz::qt {

struct TrayMenuCommands {
  std::function<void()> show;         // 显示程序
  std::function<void()> hide;         // 隐藏程序
  std::function<void()> checkUpdate;  // 检查更新
  std::function<void()> signIn;       // 登录 / 退出登录
  std::function<void()> about;        // 关于程序
  std::function<void()> quit;         // 退出程序
};

// The menu, owned by `owner`.
QMenu* BuildTrayMenu(QWidget* owner, const TrayMenuCommands& commands);

}  // namespace qz::qt
