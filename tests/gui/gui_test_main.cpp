// The GUI harness: every GUI test program runs its gtest cases inside one
// QApplication, offscreen unless the environment says otherwise, and without
// the variables of the user's environment that change what the program does
// (QZDL_GUI_TEST_UNSET, a comma-separated list): a case sets what it needs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QList>

#include "support/offscreen_environment.h"

int main(int argc, char** argv) {
  qz::test::UseOffscreenEnvironment();
  for (const QByteArray& name : QByteArray(QZDL_GUI_TEST_UNSET).split(',')) qunsetenv(name.constData());
  // MainWindow carries a web engine view, which needs this before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
