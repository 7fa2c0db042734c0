#pragma once
// The window over the suite's simulated service, opened for account 10001
// with a save location of its own (`dir_`); the faults a test set on the
// service are cleared after it.

#include <QLineEdit>
#include <QString>

#include "main_window_fixture.h"
#include "support/temp_dir.h"

namespace qz::qt::test {

class AccountWindowFixture : public SimMainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SimMainWindowFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(OpenWindow(Sim().url()));
    W().编辑框1->setText("10001");
    W().保存位置->setText(QString::fromStdString(dir_.path() + "/"));
  }
  void TearDown() override {
    Sim().ClearFaults();
    SimMainWindowFixture::TearDown();
  }

  qz::test::TempDir dir_;
};

}  // namespace qz::qt::test
