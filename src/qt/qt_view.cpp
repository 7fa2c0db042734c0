#include "qt/qt_view.h"

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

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

std::string QtView::EditText(EditBox box) const {
  const QLineEdit* edit = Box(window_, box);
  return edit ? FromScreen(edit->text()) : std::string();
}

bool QtView::EditTextIsExact(EditBox box) const {
  const QLineEdit* edit = Box(window_, box);
  return !edit || gbk::fromUtf8Exact(edit->text().toUtf8().toStdString()).has_value();
}

void QtView::SetEditText(EditBox box, const std::string& gbk) {
  if (QLineEdit* edit = Box(window_, box)) edit->setText(ToScreen(gbk));
}

bool QtView::CommentsChecked() const { return window_ && window_->选择框1->isChecked(); }

void QtView::Notice(const std::string& gbk) { ShowNotice(gbk); }

void QtView::ErrorBox(const std::string& gbkText, const std::string& gbkTitle) {
  ShowErrorBox(gbkText, gbkTitle);
}

void QtView::ServePendingMessages() { QCoreApplication::processEvents(); }

void QtView::WaitWithMessages(int ms) {
  if (ms <= 0) return;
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

void QtView::ShellOpen(const std::string& gbkPath) { OpenWithShell(gbkPath); }

std::optional<std::string> QtView::ChooseFolder(const std::string& gbkPrompt) {
  return PickFolder(window_, gbkPrompt);
}

void QtView::SetAlbumFrameEnabled(bool enabled) {
  if (window_) window_->分组框4->setEnabled(enabled);
}

void QtView::Progress(const std::string& gbkWhat, int done, int total) {
  if (!window_) return;
  QString line = ToScreen(gbkWhat) + ' ' + QString::number(done);
  if (total > 0) line += '/' + QString::number(total);
  window_->状态条1->ShowProgress(line);
}

}  // namespace qz::qt
