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

namespace {

// The document property, in the application's own script world (the page
// cannot see or set it), that marks a document a navigation has left.
constexpr char kLeftMark[] = "__qzdlLeft";

}  // namespace

BrowserControlQt::BrowserControlQt(QWebEngineView* view) : view_(view) {
  if (!view_) return;
  // Only the end of the load that Navigate asked for counts: the end of a
  // load it cut short can still arrive after it, and when that load was of
  // the same address only its status tells it apart: a load cut short ends
  // as stopped, one that ran to its end as succeeded or failed.
  connection_ =
      QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus ||
            info.status() == QWebEngineLoadingInfo::LoadStoppedStatus || info.url() != expected_)
          return;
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
  // The document shown now is marked as left before the load begins: when
  // the new address is the same as its own, the mark is what tells the old
  // document from the new one until the new one replaces it. The mark is
  // sent to the page before the load begins, so the document shown then
  // takes it, not the one the load brings.
  view_->page()->runJavaScript(QStringLiteral("document.%1 = true").arg(QLatin1String(kLeftMark)),
                               QWebEngineScript::ApplicationWorld);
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
  // the document's own state is asked as well: parsed, of the address asked
  // for and not the document Navigate left ends the wait.
  QTimer ask;
  auto asking = std::make_shared<bool>(false);
  QObject::connect(&ask, &QTimer::timeout, &loop, [this, asking] {
    if (*asking || !view_) return;
    *asking = true;
    const QUrl expected = expected_;
    QPointer<QEventLoop> loop = waiting_;
    view_->page()->runJavaScript(
        QStringLiteral("(document.%1 ? 'left' : document.readyState) + ' ' + document.URL")
            .arg(QLatin1String(kLeftMark)),
        QWebEngineScript::ApplicationWorld, [this, asking, expected, loop](const QVariant& value) {
          *asking = false;
          if (!loop) return;  // the wait is over: this object may be gone
          const QString answer = value.toString();
          const qsizetype blank = answer.indexOf(' ');
          const QString state = answer.left(blank);
          if (blank < 0 || state == QStringLiteral("loading") || state == QStringLiteral("left")) return;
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
