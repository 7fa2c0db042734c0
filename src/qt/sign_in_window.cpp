#include "qt/sign_in_window.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QNetworkCookie>
#include <QPushButton>
#include <QShortcut>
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
  connect(browser_, &QWebEngineView::urlChanged, this, &SignInWindow::OfferWayBack);

  记住登录 = new QCheckBox(QStringLiteral("记住登录"), this);
  记住登录->setObjectName(QStringLiteral("记住登录"));
  记住登录->setGeometry(12, 398, 120, 24);
  记住登录->setChecked(false);  // kept on disk only when asked for

  返回登录页 = AddButton("返回登录页", QRect(300, 396, 108, 28), QStringLiteral("返回登录页"));
  返回登录页->setEnabled(false);
  connect(返回登录页, &QPushButton::clicked, this, [this] { browser_->load(page_); });

  // The page takes every key while it has the focus, Esc included, so
  // QDialog's own Esc never sees it; a shortcut of the window is asked
  // before the page.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  close->setContext(Qt::WindowShortcut);
  connect(close, &QShortcut::activated, this, &SignInWindow::reject);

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

void SignInWindow::OnLoadFinished(bool ok) {
  loading_ = false;
  lastLoadFailed_ = !ok;
  OfferWayBack();
  CloseWhenComplete();
}

void SignInWindow::OfferWayBack() {
  const bool onSignInPage = browser_->url().adjusted(QUrl::RemoveFragment) == page_.adjusted(QUrl::RemoveFragment);
  返回登录页->setEnabled(!onSignInPage || lastLoadFailed_);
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
