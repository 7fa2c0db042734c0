// qzdl: the window program. Takes no command-line arguments; the environment
// may point it at another service (QZDL_SERVICE), bound its transfers in
// flight (QZDL_CONNECTIONS) and let notices pass unattended
// (QZDL_AUTO_DISMISS=1).

#include <QApplication>
#include <optional>
#include <string>

#include "platform/gbk.h"
#include "qt/main_window.h"
#include "qt/program_icon.h"
#include "qt/qt_view.h"
#include "qt/tray_hooks.h"
#include "shell/app_context.h"

int main(int argc, char** argv) {
  // The web engine shares its graphics context with the widgets; this must
  // be set before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setWindowIcon(qz::qt::ProgramIcon());

  // Declared in this order so the window goes first and the lists it shows
  // outlive it; leaving main releases the shared state.
  qz::qt::QtView view;
  std::string badSetting;
  const std::optional<qz::HttpOptions> options = qz::HttpOptions::FromEnvironment(badSetting);
  if (!options) {
    view.ErrorBox(qz::G(badSetting), qz::G("错误"));
    return 2;
  }
  qz::HttpClient http(*options);
  qz::AppContext app(view, http, qz::ServiceHosts::FromEnvironment());
  http.onNoClient = [&app] { app.view.ErrorBox(qz::G("创建对象失败！"), qz::G("错误")); };

  qz::qt::MainWindow window(app, view);
  qz::qt::AddTrayAndUpdateCheck(window, app);
  window.show();
  window.OnMainWindowCreated();

  QApplication::exec();
  return 0;
}
