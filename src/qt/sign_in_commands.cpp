/*
 * Carries the window between signed out and signed in: SignIn opens a SignInWindow,
 * OnWindowFinished takes its session once it is accepted and complete, and SignOut, SessionEnded
 * and LoadStored drop or restore app_.session. Every change ends in ShowState, which rewrites the
 * title and the 登录 link and emits changed so the tray entry follows. The SessionStore keeps the
 * disk copy in step: saved only when 记住登录 was ticked, otherwise forgotten.
 */
#include "qt/sign_in_commands.h"

#include <QDateTime>

#include "qt/hyperlink.h"
#include "qt/main_window.h"
#include "qt/screen_text.h"
#include "qt/sign_in_window.h"
#include "qt/status_strip.h"
#include "session/sign_in_page.h"
#include "shell/app_context.h"

namespace qz::qt {

SignInCommands::SignInCommands(MainWindow& window, AppContext& app, SessionStore store)
    : QObject(&window), main_(window), app_(app), store_(std::move(store)) {}

SignInWindow* SignInCommands::OpenWindow() const { return window_; }

bool SignInCommands::SignedIn() const { return !app_.session.empty(); }

QString SignInCommands::CommandText() const { return SignedIn() ? QStringLiteral("退出登录") : QStringLiteral("登录"); }

QString SignInCommands::Title() const {
  const QString designed = QString::fromUtf8(MainWindow::kTitle);
  if (!SignedIn()) return designed;
  // Example: signed in as 10001, the title is the designed title followed by " - 已登录QQ：10001".
  return designed + QStringLiteral(" - 已登录QQ：") + QString::fromStdString(app_.session.Uin());
}

bool SignInCommands::Toggle() { return SignedIn() ? SignOut() : SignIn(); }

bool SignInCommands::SignIn() {
  // Refused while an action runs, while a sign-in window is already open (window_ not null), or
  // when already signed in; the caller then gets false.
  if (main_.ActionRunning() || window_ || SignedIn()) return false;
  window_ = new SignInWindow(QUrl(QString::fromStdString(SignInPageUrl(app_.hosts))), &main_);
  connect(window_, &QDialog::finished, this, &SignInCommands::OnWindowFinished);
  window_->open();
  return true;
}

void SignInCommands::OnWindowFinished(int result) {
  // window_ is cleared first so that SignIn can open a new window afterwards; the QPointer reads
  // null once the window has been destroyed, and then nothing is taken.
  SignInWindow* window = window_;
  window_ = nullptr;
  if (!window) return;
  // deleteLater rather than delete, because the window is still in the middle of emitting
  // finished.
  window->deleteLater();
  // A window closed by the user (or by the program's end) changes nothing.
  if (result != QDialog::Accepted || !SignInComplete(window->session())) return;
  app_.session = window->session();
  // Remembered only when asked; otherwise no older session stays on disk to
  // come back at the next start.
  const SessionStore::Outcome saved = window->Remember() ? store_.Save(app_.session) : store_.Forget();
  ShowState();
  // With 记住登录 the outcome of Save is always reported; without it, only a failed Forget is.
  if (window->Remember()) main_.状态条1->ShowFinal(ToScreen(DescribeSave(saved)));
  else if (saved == SessionStore::Outcome::Failed) main_.状态条1->ShowFinal(ToScreen(G("保存的登录未能删除")));
}

bool SignInCommands::SignOut() {
  if (main_.ActionRunning() || window_ || !SignedIn()) return false;
  app_.session = {};
  const SessionStore::Outcome forgotten = store_.Forget();
  ShowState();
  // An empty text clears whatever the status bar showed before.
  main_.状态条1->ShowFinal(forgotten == SessionStore::Outcome::Failed ? ToScreen(G("保存的登录未能删除")) : QString());
  return true;
}

void SignInCommands::SessionEnded() {
  if (!SignedIn()) return;
  app_.session = {};
  // The status bar keeps the action's last words, which say why.
  if (store_.Forget() == SessionStore::Outcome::Failed) main_.状态条1->ShowFinal(ToScreen(G("保存的登录未能删除")));
  ShowState();
}

void SignInCommands::LoadStored() {
  if (main_.ActionRunning() || window_) return;
  const SessionStore::Loaded loaded = store_.Load(QDateTime::currentSecsSinceEpoch());
  if (loaded.outcome == SessionStore::Outcome::Done) {
    app_.session = loaded.session;
    ShowState();
    return;
  }
  // Any outcome but Done leaves the session as it was and names the outcome in the status bar.
  main_.状态条1->ShowFinal(ToScreen(DescribeLoad(loaded.outcome)));
}

void SignInCommands::ShowState() {
  main_.setWindowTitle(Title());
  main_.登录->setText(CommandText());
  emit changed();
}

}  // namespace qz::qt
