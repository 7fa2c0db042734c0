#pragma once
// The sign-in window: the service's own sign-in page in a browser of its own,
// and the 记住登录 check box. The page does the signing in (QR code or
// password); the window never reads the page, only the cookies the sign-in
// leaves in its browser's cookie store. Once they make a session (see
// SignInComplete) the window closes itself, accepted.
//
// The browser's profile is off the record: nothing of one sign-in (cookies,
// cache, history) is on disk or reaches the next window.
//
// The page can lead elsewhere (the service's error page for a mistyped
// number, a page that failed to load): 返回登录页 brings the sign-in page
// back. Esc closes the window wherever the focus is, the page included.

#include <QUrl>

#include "qt/small_window.h"
#include "session/session.h"

class QCheckBox;
class QPushButton;
class QNetworkCookie;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace qz::qt {

class SignInWindow : public SmallWindow {
  Q_OBJECT

 public:
  static constexpr QSize kOuterSize{420, 470};
  // How long the cookies must stay complete, and no new one come, before
  // the window closes: one answer of the sign-in sets several cookies, and
  // the store reports them one by one.
  static constexpr int kSettleMs = 300;

  SignInWindow(const QUrl& page, QWidget* owner);
  ~SignInWindow() override;

  // The cookies the sign-in has set so far; a complete session once the
  // window has been accepted.
  const Session& session() const { return session_; }
  // Whether the user asked for the session to be remembered.
  bool Remember() const;

  QWebEngineView* browser() const { return browser_; }
  QCheckBox* rememberBox() const { return 记住登录; }
  QPushButton* backButton() const { return 返回登录页; }

 private:
  void OnCookieAdded(const QNetworkCookie& cookie);
  void OnCookieRemoved(const QNetworkCookie& cookie);
  void OnLoadFinished(bool ok);
  // 返回登录页 is offered while the browser shows anything but the sign-in
  // page as it loaded whole.
  void OfferWayBack();
  void CloseWhenComplete();
  Cookie FromNetworkCookie(const QNetworkCookie& cookie) const;

  QUrl page_;
  QWebEngineProfile* profile_ = nullptr;
  QWebEngineView* browser_ = nullptr;
  QCheckBox* 记住登录 = nullptr;
  QPushButton* 返回登录页 = nullptr;
  QTimer* settle_ = nullptr;
  bool loading_ = true;
  bool lastLoadFailed_ = false;
  Session session_;
};

}  // namespace qz::qt
