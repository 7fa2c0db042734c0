// The GUI harness: every GUI test program runs its gtest cases inside one
// QApplication, offscreen unless the environment says otherwise (ctest sets
// the environment of qzdl_add_gui_test; this default serves a program run
// by hand).

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // MainWindow carries a web engine view, which needs this before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
