// qzdl: the window program. Takes no command-line arguments; the environment
// may point it at another service (QZDL_SERVICE), bound its transfers in
// flight (QZDL_CONNECTIONS) and let notices pass unattended
// (QZDL_AUTO_DISMISS=1).

#include <QApplication>
#include <cstdlib>

#include "platform/gbk.h"
#include "qt/gui_calls.h"
#include "qt/main_window.h"
#include "qt/program_icon.h"
#include "qt/qt_view.h"
#include "qt/translations.h"
#include "qt/tray_hooks.h"
#include "shell/app_context.h"

namespace {

qz::HttpOptions OptionsFromEnvironment(const std::atomic<bool>* cancel) {
  qz::HttpOptions options;
  options.cancel = cancel;
  if (const char* text = std::getenv("QZDL_CONNECTIONS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // The same bounds as the command line's --connections; anything else keeps the default.
    if (*text && !*end && n >= 1 && n <= 64) options.connections = static_cast<int>(n);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // The web engine shares its graphics context with the widgets; this must
  // be set before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setWindowIcon(qz::qt::ProgramIcon());
  qz::qt::LoadChineseTranslations(application);

  // Declared in this order so the window goes first and the lists it shows
  // outlive it; leaving main releases the shared state.
  qz::qt::QtView view;
  // The window's close box and 退出程序 raise the view's flag; every
  // transfer of a running action then ends.
  qz::HttpClient http(OptionsFromEnvironment(&view.CancelFlag()));
  qz::AppContext app(view, http, qz::ServiceHosts::FromEnvironment());
  http.onNoClient = [&app] { app.view.ErrorBox(qz::G("创建对象失败！"), qz::G("错误")); };

  qz::qt::MainWindow window(app, view);
  qz::qt::AddTrayAndUpdateCheck(window, app);
  window.show();
  window.OnMainWindowCreated();

  QApplication::exec();
  // No box can be answered any more: what a winding-down action still hands
  // to the window is dropped while the window waits for it to end.
  qz::qt::SetGuiCallsClosing(true);
  return 0;
}
