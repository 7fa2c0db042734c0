#include "qt/browser_control_qt.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "qt/browser_box.h"
#include "qt/window_tree_qt.h"

namespace qz::qt {

BrowserControlQt::BrowserControlQt(QWebEngineView* view) : view_(view) {
  if (!view_) return;
  // Only the end of the load that Navigate asked for counts: the end of a
  // load it cut short can still arrive after it.
  connection_ =
      QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || info.url() != expected_) return;
        loaded_ = true;
        if (waiting_) waiting_->quit();
      });
}

BrowserControlQt::~BrowserControlQt() { QObject::disconnect(connection_); }

WindowHandle BrowserControlQt::Window() { return QtWindowTree::Shared().HandleOf(view_.data()); }

void BrowserControlQt::Navigate(const std::string& gbkAddressOrPath) {
  if (!view_) return;
  expected_ = BrowserBox::AddressUrl(gbkAddressOrPath);
  loaded_ = false;
  view_->load(expected_);
}

bool BrowserControlQt::WaitUntilLoaded(int timeoutMs) {
  if (loaded_ || !view_) return loaded_;
  QEventLoop loop;
  // A view deleted while waiting ends the wait too.
  const QMetaObject::Connection gone = QObject::connect(view_, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  waiting_ = &loop;
  loop.exec();
  waiting_ = nullptr;
  QObject::disconnect(gone);
  return loaded_ && !view_.isNull();
}

}  // namespace qz::qt
