// The window program's start: an unusable QZDL_CONNECTIONS stops it with an
// error box before any window or request.

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/window_program.h"
#include "support/env_override.h"

namespace qz::qt::test {
namespace {

using qz::test::EnvOverride;

bool AnyMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<MainWindow*>(widget)) return true;
  return false;
}

class BadConnectionsSetting : public SimMainWindowFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadConnectionsSetting, StopsWithAnErrorBoxAndStartsNothing) {
  EnvOverride connections("QZDL_CONNECTIONS", std::string(GetParam()));
  EnvOverride service("QZDL_SERVICE", Sim().url());
  // Were the program to go on, it would end its event loop at once instead
  // of waiting for a person, and the checks below would tell.
  EnvOverride quit("QZDL_QUIT_AFTER", std::string("0"));
  Sim().ResetLog();
  bool windowAtTheBox = false;
  SetMessageInterceptor([&](const std::string& title, const std::string& text) {
    boxes.push_back({title, text});
    windowAtTheBox = windowAtTheBox || AnyMainWindow();
    return true;
  });

  EXPECT_EQ(RunWindowProgram(), 2);
  EXPECT_EQ(boxes, (std::vector<Box>{{"错误", "环境变量 QZDL_CONNECTIONS 应是 1 到 64 之间的整数"}}));
  EXPECT_FALSE(windowAtTheBox);
  EXPECT_FALSE(AnyMainWindow());
  // Neither the start-up update check nor any other action asked the service.
  EXPECT_EQ(Sim().RequestLog(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Values, BadConnectionsSetting, ::testing::Values("0", "65", "", "8x", "-1", "99999999999"));

}  // namespace
}  // namespace qz::qt::test
