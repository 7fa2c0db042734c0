// qzdl: the window program. Takes no command-line arguments; the environment
// may point it at another service (QZDL_SERVICE), bound its transfers in
// flight (QZDL_CONNECTIONS) and the least time a transfer is given
// (QZDL_TRANSFER_SECONDS), let notices pass unattended (QZDL_AUTO_DISMISS=1)
// and end a check run after a while (QZDL_QUIT_AFTER, see qt/timed_exit.h).

#include <QApplication>

#include "qt/program_icon.h"
#include "qt/translations.h"
#include "qt/window_program.h"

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
  return qz::qt::RunWindowProgram();
}
