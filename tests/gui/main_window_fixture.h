#pragma once
// A test with MainWindow on screen (offscreen) over its own view, client and
// context: message boxes, shell opens and the folder picker are recorded
// instead of shown, and everything is taken down again after the test.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/main_window.h"
#include "qt/qt_view.h"
#include "shell/app_context.h"
#include "support/sim_server.h"

namespace qz::qt::test {

class MainWindowFixture : public ::testing::Test {
 protected:
  struct Box {
    std::string title;  // UTF-8
    std::string text;   // UTF-8
    bool operator==(const Box&) const = default;
  };

  void SetUp() override;
  void TearDown() override;

  // Makes the window against the service at `serviceUrl`, not yet shown.
  void MakeWindow(const std::string& serviceUrl);
  // Shows the window made and waits until it is exposed.
  void ShowWindow();
  // Both.
  void OpenWindow(const std::string& serviceUrl);

  MainWindow& W() { return *window_; }
  AppContext& App() { return *app_; }
  QtView& View() { return *view_; }
  // The window's one control named `name`; nullptr when there is none or
  // more than one.
  QWidget* Named(const QString& name) const;

  // The window's actions run on its worker thread: a click returns at once.
  // WaitForAction waits (bounded) until the running action has ended and the
  // window shows all it did; Click clicks and then waits.
  void WaitForAction();
  void Click(QPushButton* button);
  // The texts of the 提示 boxes shown so far.
  std::vector<std::string> Notices() const;

  std::vector<Box> boxes;           // every box, in order
  std::vector<std::string> opened;  // what the shell was asked to open, as built
  std::vector<QUrl> openedUrls;     // and the address it would open for each
  // The prompts the folder picker was shown with, and what it answers (a
  // cancel unless a test sets a folder).
  std::vector<std::string> pickerPrompts;
  std::optional<std::string> pickerAnswer;

 private:
  std::unique_ptr<QtView> view_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<AppContext> app_;
  std::unique_ptr<MainWindow> window_;
};

// The same with one simulated service for the whole suite; a test fails at
// its start when the service did not start.
class SimMainWindowFixture : public MainWindowFixture {
 protected:
  static void SetUpTestSuite() { StartSim({}); }
  // A suite that needs the service started otherwise (more accounts) hides
  // SetUpTestSuite with its own that calls this.
  static void StartSim(std::vector<std::string> extraArgs) {
    sim_ = std::make_unique<qz::test::SimServer>(std::move(extraArgs));
  }
  static void TearDownTestSuite() { sim_.reset(); }
  void SetUp() override;

  static const qz::test::SimServer& Sim() { return *sim_; }

 private:
  static inline std::unique_ptr<qz::test::SimServer> sim_;
};

}  // namespace qz::qt::test
