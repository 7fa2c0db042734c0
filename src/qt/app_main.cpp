// qzdl: the window program. Takes no command-line arguments; the environment
// may point it at another service (QZDL_SERVICE), bound its transfers in
// flight (QZDL_CONNECTIONS), let notices pass unattended (QZDL_AUTO_DISMISS=1)
// and end a check run after a while (QZDL_QUIT_AFTER, see qt/timed_exit.h).

#include <QApplication>
#include <optional>
#include <string>

#include "platform/gbk.h"
#include "qt/gui_calls.h"
#include "qt/main_window.h"
#include "qt/program_icon.h"
#include "qt/qt_view.h"
#include "qt/timed_exit.h"
#include "qt/translations.h"
#include "qt/tray_hooks.h"
#include "shell/app_context.h"

int main(int argc, char** argv) {
  // The web engine shares its graphics context with the widgets; this must
  // be set before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  // Installed, the icon comes from the icon theme (the images the package puts
  // in hicolor, drawn by the same code); run from the build tree, it is drawn.
  QGuiApplication::setDesktopFileName(QStringLiteral("qzdl"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("qzdl"), qz::qt::ProgramIcon()));
  qz::qt::LoadChineseTranslations(application);

  // Declared in this order so the window goes first and the lists it shows
  // outlive it; leaving main releases the shared state.
  qz::qt::QtView view;
  std::string badSetting;
  std::optional<qz::HttpOptions> options = qz::HttpOptions::FromEnvironment(badSetting);
  if (!options) {
    view.ErrorBox(qz::G(badSetting), qz::G("错误"));
    return 2;
  }
  // The window's close box and 退出程序 raise the view's flag; every
  // transfer of a running action then ends.
  options->cancel = &view.CancelFlag();
  qz::HttpClient http(*options);
  qz::AppContext app(view, http, qz::ServiceHosts::FromEnvironment());
  http.onNoClient = [&app] { app.view.ErrorBox(qz::G("创建对象失败！"), qz::G("错误")); };

  qz::qt::MainWindow window(app, view);
  qz::qt::AddTrayAndUpdateCheck(window, app);
  window.show();
  // Armed before the creation handler, whose notices may open a loop of their own.
  qz::qt::QuitAfterEnvironmentSays(window);
  window.OnMainWindowCreated();

  QApplication::exec();
  // No box can be answered any more: what a winding-down action still hands
  // to the window is dropped while the window waits for it to end.
  qz::qt::SetGuiCallsClosing(true);
  return 0;
}
