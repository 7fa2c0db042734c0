// The window program's start: an unusable QZDL_CONNECTIONS or
// QZDL_TRANSFER_SECONDS stops it with an error box naming the setting, before
// any window or request.

#include <QApplication>
#include <QWidget>
#include <optional>
#include <ostream>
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

struct BadSetting {
  const char* variable;
  const char* value;
  const char* box;  // the error box's text
};

void PrintTo(const BadSetting& s, std::ostream* os) { *os << s.variable << "=" << s.value; }

const char* const kConnectionsBox = "环境变量 QZDL_CONNECTIONS 应是 1 到 64 之间的整数";
const char* const kTransferSecondsBox = "环境变量 QZDL_TRANSFER_SECONDS 应是 1 到 86400 之间的整数";

class BadEnvironmentSetting : public SimMainWindowFixture, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadEnvironmentSetting, StopsWithAnErrorBoxAndStartsNothing) {
  const BadSetting& bad = GetParam();
  // The one setting under test is bad; the others are unset.
  EnvOverride connections("QZDL_CONNECTIONS", std::nullopt);
  EnvOverride transferSeconds("QZDL_TRANSFER_SECONDS", std::nullopt);
  EnvOverride setting(bad.variable, std::string(bad.value));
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
  EXPECT_EQ(boxes, (std::vector<Box>{{"错误", bad.box}}));
  EXPECT_FALSE(windowAtTheBox);
  EXPECT_FALSE(AnyMainWindow());
  // Neither the start-up update check nor any other action asked the service.
  EXPECT_EQ(Sim().RequestLog(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Values, BadEnvironmentSetting,
                         ::testing::Values(BadSetting{"QZDL_CONNECTIONS", "0", kConnectionsBox},
                                           BadSetting{"QZDL_CONNECTIONS", "65", kConnectionsBox},
                                           BadSetting{"QZDL_CONNECTIONS", "", kConnectionsBox},
                                           BadSetting{"QZDL_CONNECTIONS", "8x", kConnectionsBox},
                                           BadSetting{"QZDL_CONNECTIONS", "-1", kConnectionsBox},
                                           BadSetting{"QZDL_CONNECTIONS", "99999999999", kConnectionsBox},
                                           BadSetting{"QZDL_TRANSFER_SECONDS", "0", kTransferSecondsBox},
                                           BadSetting{"QZDL_TRANSFER_SECONDS", "-5", kTransferSecondsBox},
                                           BadSetting{"QZDL_TRANSFER_SECONDS", "abc", kTransferSecondsBox},
                                           BadSetting{"QZDL_TRANSFER_SECONDS", "86401", kTransferSecondsBox},
                                           BadSetting{"QZDL_TRANSFER_SECONDS", "", kTransferSecondsBox}));

}  // namespace
}  // namespace qz::qt::test
