// qzdl-render-icons OUTDIR SIZE...: draws the program icon with the window's
// own drawing code and writes OUTDIR/SIZExSIZE/apps/qzdl.png for each size,
// the layout of the hicolor icon theme. Run at build time; the installed
// desktop entry and the window (through the theme) use these images.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "qt/icons/icon_drawing.h"

int main(int argc, char** argv) {
  // Drawing needs no screen: the build machine may have none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: qzdl-render-icons OUTDIR SIZE...\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (!*argv[i] || *end || size < 16 || size > 1024) {
      std::fprintf(stderr, "qzdl-render-icons: bad size %s\n", argv[i]);
      return 2;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString file = folder + QStringLiteral("/qzdl.png");
    const QPixmap image = qz::qt::DrawProgramIcon(static_cast<int>(size));
    // Written aside and renamed, so a failed run leaves no half image that a
    // later build would take as up to date.
    QSaveFile out(file);
    if (!QDir().mkpath(folder) || image.size() != QSize(size, size) || !out.open(QIODevice::WriteOnly) ||
        !image.save(&out, "PNG") || !out.commit()) {
      std::fprintf(stderr, "qzdl-render-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
