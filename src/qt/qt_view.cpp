#include "qt/qt_view.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

#include "qt/gui_calls.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/screen_text.h"
#include "qt/shell_services.h"
#include "qt/status_strip.h"

namespace qz::qt {

namespace {

QLineEdit* Box(MainWindow* window, EditBox box) {
  if (!window) return nullptr;
  return box == EditBox::QQ ? window->编辑框1 : window->保存位置;
}

}  // namespace

bool QtView::ScreenTextIsExact(EditBox box) const {
  const QLineEdit* edit = Box(window_, box);
  return !edit || gbk::fromUtf8Exact(edit->text().toUtf8().toStdString()).has_value();
}

void QtView::BeginAction() {
  Typed typed{ScreenEditText(EditBox::QQ), ScreenEditText(EditBox::SaveLocation),
              window_ && window_->选择框1->isChecked(), ScreenTextIsExact(EditBox::QQ),
              ScreenTextIsExact(EditBox::SaveLocation)};
  std::lock_guard lock(mutex_);
  typed_ = std::move(typed);
  lastBox_.clear();
}

void QtView::EndAction() {
  std::lock_guard lock(mutex_);
  typed_.reset();
}

std::string QtView::ScreenEditText(EditBox box) const {
  const QLineEdit* edit = Box(window_, box);
  return edit ? FromScreen(edit->text()) : std::string();
}

std::string QtView::EditText(EditBox box) const {
  if (!OnGuiThread()) {
    std::lock_guard lock(mutex_);
    if (typed_) return box == EditBox::QQ ? typed_->qq : typed_->saveLocation;
  }
  return CallOnGui([&] { return ScreenEditText(box); });
}

bool QtView::EditTextIsExact(EditBox box) const {
  if (!OnGuiThread()) {
    std::lock_guard lock(mutex_);
    if (typed_) return box == EditBox::QQ ? typed_->qqExact : typed_->saveLocationExact;
  }
  return CallOnGui([&] { return ScreenTextIsExact(box); });
}

void QtView::SetEditText(EditBox box, const std::string& gbk) {
  if (!OnGuiThread()) {
    std::lock_guard lock(mutex_);
    if (typed_) (box == EditBox::QQ ? typed_->qq : typed_->saveLocation) = gbk;
  }
  CallOnGui([&] {
    if (QLineEdit* edit = Box(window_, box)) edit->setText(ToScreen(gbk));
  });
}

bool QtView::CommentsChecked() const {
  if (!OnGuiThread()) {
    std::lock_guard lock(mutex_);
    if (typed_) return typed_->comments;
  }
  return CallOnGui([&] { return window_ && window_->选择框1->isChecked(); });
}

void QtView::Notice(const std::string& gbk) {
  // Once the user has closed the window, the action only winds down: nothing
  // more is shown, least of all a completion notice.
  if (cancel_) return;
  {
    std::lock_guard lock(mutex_);
    lastBox_ = gbk;
  }
  CallOnGui([&] { ShowNotice(gbk); });
}

void QtView::ErrorBox(const std::string& gbkText, const std::string& gbkTitle) {
  if (cancel_) return;
  {
    std::lock_guard lock(mutex_);
    lastBox_ = gbkText;
  }
  CallOnGui([&] { ShowErrorBox(gbkText, gbkTitle); });
}

std::string QtView::LastBoxText() const {
  std::lock_guard lock(mutex_);
  return lastBox_;
}

// On a worker the window serves its messages all the time; there is nothing
// to serve here.
void QtView::ServePendingMessages() {
  if (OnGuiThread()) QCoreApplication::processEvents();
}

void QtView::WaitWithMessages(int ms) {
  if (ms <= 0) return;
  if (!OnGuiThread()) {
    // The window goes on meanwhile; a cancelled action does not wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cancel_ && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(
          std::min(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()),
                   std::chrono::milliseconds(20)));
    return;
  }
  // A nested event loop sleeps while nothing happens; the loop around it
  // makes sure the whole time has passed even if a timer fires early.
  const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
  while (!deadline.hasExpired()) {
    QEventLoop loop;
    const auto remaining = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
    QTimer::singleShot(remaining, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // A loop that ends other than by its timer means the program is ending.
    if (loop.exec() != 0) return;
  }
}

void QtView::ShellOpen(const std::string& gbkPath) {
  if (cancel_) return;
  CallOnGui([&] { OpenWithShell(gbkPath); });
}

std::optional<std::string> QtView::ChooseFolder(const std::string& gbkPrompt) {
  return CallOnGui([&]() -> std::optional<std::string> {
    const std::string current = ScreenEditText(EditBox::SaveLocation);
    return PickFolder(window_, gbkPrompt, current);
  });
}

void QtView::SetAlbumFrameEnabled(bool enabled) {
  CallOnGui([&] {
    if (window_) window_->分组框4->setEnabled(enabled);
  });
}

void QtView::Progress(const std::string& gbkWhat, int done, int total) {
  std::string line = gbkWhat + ' ' + std::to_string(done);
  if (total > 0) line += '/' + std::to_string(total);
  ShowLine(std::move(line));
}

void QtView::Step(const std::string& gbkWhat) { ShowLine(gbkWhat); }

void QtView::ShowLine(std::string gbkLine) {
  if (OnGuiThread()) {
    if (window_) window_->状态条1->ShowProgress(ToScreen(gbkLine));
    return;
  }
  // A worker may report far faster than the screen needs: only the newest
  // line is shown, with one hand-over waiting at a time.
  std::lock_guard lock(mutex_);
  progressLine_ = std::move(gbkLine);
  if (progressPending_) return;
  progressPending_ = true;
  PostToGui([this] { ShowProgressLine(); });
}

void QtView::ShowProgressLine() {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    line = progressLine_;
    progressPending_ = false;
  }
  if (window_) window_->状态条1->ShowProgress(ToScreen(line));
}

}  // namespace qz::qt
