/*
 * Installs one translator owned by the application, trying the qt catalogue for zh_CN first and
 * qtbase_zh_CN second.
 */
#include "qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qz::qt {

bool LoadChineseTranslations(QCoreApplication& application) {
  // "qt_zh_CN" pulls in the module catalogues (qtbase_zh_CN and the rest).
  auto* translator = new QTranslator(&application);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"), folder) &&
      !translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    // Neither catalogue loaded: the translator is deleted rather than left as an empty child of
    // the application.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace qz::qt
