#include "qt/program_icon.h"

#include <QFile>

namespace qz::qt {

QIcon ProgramIcon() {
  const QString path = QString::fromLatin1(kProgramIconResource);
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace qz::qt
