#include "qt/window_program.h"

#include <QApplication>
#include <optional>
#include <string>

#include "platform/gbk.h"
#include "qt/gui_calls.h"
#include "qt/main_window.h"
#include "qt/qt_view.h"
#include "qt/sign_in_commands.h"
#include "qt/timed_exit.h"
#include "qt/tray_hooks.h"
#include "shell/app_context.h"

namespace qz::qt {

int RunWindowProgram() {
  // Declared in this order so the window goes first and the lists it shows
  // outlive it; leaving the function releases the shared state.
  QtView view;
  std::string badSetting;
  std::optional<HttpOptions> options = HttpOptions::FromEnvironment(badSetting);
  if (!options) {
    // The command line says it in English on its error stream; the window
    // speaks Chinese like the rest of its boxes.
    const auto says = [&badSetting](const char* name) { return badSetting.rfind(name, 0) == 0; };
    const std::string text =
        says("QZDL_PACE") ? "环境变量 QZDL_PACE 应是 1 到 " + std::to_string(kMaxPace) + " 之间的整数"
        : says("QZDL_TRANSFER_SECONDS")
            ? "环境变量 QZDL_TRANSFER_SECONDS 应是 1 到 " + std::to_string(kMaxTransferSeconds) + " 之间的整数"
            : "环境变量 QZDL_CONNECTIONS 应是 1 到 " + std::to_string(kMaxConnections) + " 之间的整数";
    view.ErrorBox(G(text), G("错误"));
    return 2;
  }
  // The window's close box and 退出程序 raise the view's flag; every
  // transfer of a running action then ends.
  options->cancel = &view.CancelFlag();
  HttpClient http(*options);
  AppContext app(view, http, ServiceHosts::FromEnvironment());
  http.onNoClient = [&app] { app.view.ErrorBox(G("创建对象失败！"), G("错误")); };

  MainWindow window(app, view);
  AddTrayAndUpdateCheck(window, app);
  // A sign-in remembered at an earlier run (记住登录) holds again.
  window.signIn().LoadStored();
  window.show();
  // Armed before the creation handler, whose notices may open a loop of their own.
  QuitAfterEnvironmentSays(window);
  window.OnMainWindowCreated();

  QApplication::exec();
  // No box can be answered any more: what a winding-down action still hands
  // to the window is dropped while the window waits for it to end.
  SetGuiCallsClosing(true);
  return 0;
}

}  // namespace qz::qt
