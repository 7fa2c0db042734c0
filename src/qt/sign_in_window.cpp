#include "qt/sign_in_window.h"

#include <QCheckBox>
#include <QNetworkCookie>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>

#include "session/sign_in_page.h"

namespace qz::qt {

SignInWindow::SignInWindow(const QUrl& page, QWidget* owner)
    : SmallWindow(owner, QStringLiteral("登录QQ空间"), kOuterSize), page_(page) {
  setObjectName(QStringLiteral("SignInWindow"));
  // A profile without a storage name is off the record.
  profile_ = new QWebEngineProfile(this);
  QWebEngineCookieStore* cookies = profile_->cookieStore();
  connect(cookies, &QWebEngineCookieStore::cookieAdded, this, &SignInWindow::OnCookieAdded);
  connect(cookies, &QWebEngineCookieStore::cookieRemoved, this, &SignInWindow::OnCookieRemoved);

  browser_ = new QWebEngineView(this);
  browser_->setObjectName(QStringLiteral("超文本浏览框1"));
  browser_->setPage(new QWebEnginePage(profile_, browser_));
  browser_->setGeometry(0, 0, 420, 390);
  connect(browser_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  connect(browser_, &QWebEngineView::loadFinished, this, &SignInWindow::OnLoadFinished);

  记住登录 = new QCheckBox(QStringLiteral("记住登录"), this);
  记住登录->setObjectName(QStringLiteral("记住登录"));
  记住登录->setGeometry(12, 398, 120, 24);
  记住登录->setChecked(false);  // kept on disk only when asked for

  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMs);
  connect(settle_, &QTimer::timeout, this, [this] {
    if (SignInComplete(session_) && isVisible()) accept();
  });

  browser_->load(page_);
}

SignInWindow::~SignInWindow() {
  settle_->stop();
  // The page must go before its profile.
  delete browser_;
  delete profile_;
}

bool SignInWindow::Remember() const { return 记住登录->isChecked(); }

Cookie SignInWindow::FromNetworkCookie(const QNetworkCookie& cookie) const {
  Cookie c;
  // A cookie set without a Domain attribute belongs to the host that set it.
  c.domain = cookie.domain().isEmpty() ? page_.host().toStdString() : cookie.domain().toStdString();
  c.path = cookie.path().isEmpty() ? std::string("/") : cookie.path().toStdString();
  c.name = cookie.name().toStdString();
  c.value = cookie.value().toStdString();
  c.secure = cookie.isSecure();
  c.httpOnly = cookie.isHttpOnly();
  c.expires = cookie.isSessionCookie() ? 0 : cookie.expirationDate().toSecsSinceEpoch();
  return c;
}

void SignInWindow::OnCookieAdded(const QNetworkCookie& cookie) {
  Cookie c = FromNetworkCookie(cookie);
  if (c.name.empty()) return;
  if (c.value.empty()) {
    OnCookieRemoved(cookie);
    return;
  }
  session_.Set(std::move(c));
  CloseWhenComplete();
}

void SignInWindow::OnCookieRemoved(const QNetworkCookie& cookie) {
  const Cookie gone = FromNetworkCookie(cookie);
  auto& list = session_.cookies;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&gone](const Cookie& c) {
                              return c.name == gone.name && c.domain == gone.domain && c.path == gone.path;
                            }),
             list.end());
  if (!SignInComplete(session_)) settle_->stop();
}

void SignInWindow::OnLoadFinished() {
  loading_ = false;
  CloseWhenComplete();
}

void SignInWindow::CloseWhenComplete() {
  if (!SignInComplete(session_)) return;
  // With the spaces' own key the sign-in is through. With only the
  // network-wide one the page may still be on its way to the spaces'
  // landing page, which sets theirs: wait for it to arrive first.
  if (session_.Value("p_skey").empty() && loading_) return;
  settle_->start();  // (re)started by every cookie that still comes
}

}  // namespace qz::qt
