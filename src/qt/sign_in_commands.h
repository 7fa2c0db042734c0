#pragma once
// 登录 and 退出登录: the link beside 使用说明 and the tray menu entry of the
// same name. Signed out, they open the sign-in window; once it closes with a
// session, the session becomes the window's AppContext::session (remembered
// on disk when the user asked), the link and entry read 退出登录, and the
// title bar names the signed-in QQ. 退出登录 forgets the session in memory
// and on disk. Like a button that starts an action, both are refused while
// an action runs, and no action starts while the sign-in window is open, so
// the session never changes under a running action.

#include <QObject>
#include <QPointer>
#include <QString>

#include "session/session_store.h"

namespace qz {
struct AppContext;
}

namespace qz::qt {

class MainWindow;
class SignInWindow;

class SignInCommands : public QObject {
  Q_OBJECT

 public:
  // `store` keeps the remembered session; `app` and `window` must outlive
  // the commands (the window owns them).
  SignInCommands(MainWindow& window, AppContext& app, SessionStore store);

  // What the link and the menu entry do now: SignIn, or SignOut when
  // signed in. False, and nothing happens, while an action runs or the
  // sign-in window is already open.
  bool Toggle();
  bool SignIn();
  bool SignOut();
  // Start-up: signs in with the remembered session, if there is one the
  // store believes; a file it does not believe is named in the status bar.
  void LoadStored();
  // The service said the session is no longer signed in: it is dropped, in
  // memory and on disk (it cannot come back), as 退出登录 would. Called once
  // the action that was told so has ended.
  void SessionEnded();

  bool SignedIn() const;
  // The sign-in window while it is open, else null.
  SignInWindow* OpenWindow() const;
  const SessionStore& store() const { return store_; }
  // "登录" or "退出登录".
  QString CommandText() const;
  // MainWindow's title: as designed while signed out, with the signed-in QQ
  // after it while signed in.
  QString Title() const;

 signals:
  // The session changed: the link's and the menu entry's text follow.
  void changed();

 private:
  void OnWindowFinished(int result);
  void ShowState();

  MainWindow& main_;
  AppContext& app_;
  SessionStore store_;
  QPointer<SignInWindow> window_;
};

}  // namespace qz::qt
