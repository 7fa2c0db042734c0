/*
 * Gives each GUI test a MainWindow built over its own view, HTTP client and context, with message
 * boxes, shell opens and the folder picker diverted into the fixture's vectors. SetUp installs the
 * diversions, and MakeWindow builds the objects in dependency order. ShowWindow or OpenWindow puts
 * the window on screen, and Click or WaitForAction lets a worker-thread action finish before the
 * test checks anything. TearDown destroys everything in reverse order and removes the diversions.
 */
#include "main_window_fixture.h"

#include <QTest>

#include "qt/message_boxes.h"
#include "qt/shell_services.h"
#include "small_window_support.h"

namespace qz::qt::test {

void MainWindowFixture::SetUp() {
  SetMessageInterceptor([this](const std::string& title, const std::string& text) {
    boxes.push_back({title, text});
    return true;
  });
  SetShellOpenInterceptor([this](const std::string& asBuilt, const QUrl& url) {
    opened.push_back(asBuilt);
    openedUrls.push_back(url);
    return true;
  });
  // The picker answers whatever the test stored in pickerAnswer; left empty, the answer reads as a
  // cancel.
  SetFolderPickerInterceptor([this](const std::string& prompt, std::optional<std::string>& chosen) {
    pickerPrompts.push_back(prompt);
    chosen = pickerAnswer;
    return true;
  });
}

void MainWindowFixture::TearDown() {
  // Reverse of MakeWindow's order: the window refers to the context and view, the context to the
  // view and client, and the client to the view's cancel flag.
  window_.reset();
  app_.reset();
  http_.reset();
  view_.reset();
  SetMessageInterceptor({});
  SetShellOpenInterceptor({});
  SetFolderPickerInterceptor({});
}

void MainWindowFixture::MakeWindow(const std::string& serviceUrl) {
  // The view comes first because the client's options keep a pointer to its cancel flag.
  view_ = std::make_unique<QtView>();
  HttpOptions options;
  options.cancel = &view_->CancelFlag();  // as the program wires it: the close box ends transfers
  http_ = std::make_unique<HttpClient>(options);
  app_ = std::make_unique<AppContext>(*view_, *http_, ServiceHosts(serviceUrl));
  window_ = std::make_unique<MainWindow>(*app_, *view_);
}

void MainWindowFixture::ShowWindow() {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get(), kPatienceMs)) << "the main window was not exposed";
}

void MainWindowFixture::OpenWindow(const std::string& serviceUrl) {
  MakeWindow(serviceUrl);
  ShowWindow();
}

QWidget* MainWindowFixture::Named(const QString& name) const { return OnlyControl(*window_, name); }

void MainWindowFixture::WaitForAction() {
  // On timeout the test fails but goes on.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->ActionRunning(); }, 2 * kPatienceMs))
      << "the action did not end";
}

void MainWindowFixture::Click(QPushButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  WaitForAction();
}

void SimMainWindowFixture::SetUp() {
  MainWindowFixture::SetUp();
  ASSERT_TRUE(sim_ && sim_->running()) << "the simulated service did not start";
}

std::vector<std::string> MainWindowFixture::Notices() const {
  std::vector<std::string> texts;
  // Only boxes titled 提示 count; error boxes are left out.
  for (const Box& box : boxes)
    if (box.title == "提示") texts.push_back(box.text);
  return texts;
}

}  // namespace qz::qt::test
