/*
 * Reads QZDL_QUIT_AFTER, checks it is a whole decimal number from 0 to 3600, and schedules a
 * zero-delay call that runs once the event loop starts; that call reports the window, optionally
 * saves its picture and schedules the exit.
 */
#include "qt/timed_exit.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace qz::qt {

void QuitAfterEnvironmentSays(QWidget& window) {
  const char* text = std::getenv("QZDL_QUIT_AFTER");
  if (!text) return;
  char* end = nullptr;
  const long seconds = std::strtol(text, &end, 10);
  // Empty text, trailing characters such as "5s", or a value out of range leave the program
  // running as usual.
  if (!*text || *end || seconds < 0 || seconds > 3600) return;

  QTimer::singleShot(0, &window, [&window, seconds] {
    if (!window.isVisible()) {
      std::fprintf(stderr, "qzdl: the main window is not shown\n");
      QCoreApplication::exit(1);
      return;
    }
    std::printf("qzdl: shown \"%s\", icon \"%s\"\n", window.windowTitle().toUtf8().constData(),
                QApplication::windowIcon().name().toUtf8().constData());
    std::fflush(stdout);
    if (const char* file = std::getenv("QZDL_SCREENSHOT"); file && *file) {
      if (!window.grab().save(QString::fromLocal8Bit(file), "PNG"))
        std::fprintf(stderr, "qzdl: cannot write the picture of the window to %s\n", file);
    }
    QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, [] { QCoreApplication::exit(0); });
  });
}

}  // namespace qz::qt
