#include "qt/browser_control_qt.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>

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
  // The text of a page is there once its document is parsed. A part of the
  // page that the engine keeps pending (an embedded object it will never
  // load, a refused request) can hold back the end of the load for good, so
  // the document's own state is asked as well: parsed and of the address
  // asked for ends the wait.
  QTimer ask;
  auto asking = std::make_shared<bool>(false);
  QObject::connect(&ask, &QTimer::timeout, &loop, [this, asking] {
    if (*asking || !view_) return;
    *asking = true;
    const QUrl expected = expected_;
    QPointer<QEventLoop> loop = waiting_;
    view_->page()->runJavaScript(
        QStringLiteral("document.readyState + ' ' + document.URL"), QWebEngineScript::ApplicationWorld,
        [this, asking, expected, loop](const QVariant& value) {
          *asking = false;
          if (!loop) return;  // the wait is over: this object may be gone
          const QString answer = value.toString();
          const qsizetype blank = answer.indexOf(' ');
          if (blank < 0 || answer.left(blank) == QStringLiteral("loading")) return;
          if (QUrl(answer.mid(blank + 1)).adjusted(QUrl::RemoveFragment) != expected.adjusted(QUrl::RemoveFragment))
            return;
          loaded_ = true;
          loop->quit();
        });
  });
  waiting_ = &loop;
  ask.start(kDocumentStateAskMs);
  loop.exec();
  ask.stop();
  waiting_ = nullptr;
  QObject::disconnect(gone);
  return loaded_ && !view_.isNull();
}

}  // namespace qz::qt
