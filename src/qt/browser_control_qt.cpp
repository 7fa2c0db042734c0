#include "qt/browser_control_qt.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>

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
  connection_ = QObject::connect(
      view_->page(), &QWebEnginePage::loadingChanged, [load = load_](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus ||
            info.status() == QWebEngineLoadingInfo::LoadStoppedStatus || info.url() != load->expected)
          return;
        load->loaded = true;
        if (load->waiting) load->waiting->quit();
      });
}

BrowserControlQt::~BrowserControlQt() { QObject::disconnect(connection_); }

WindowHandle BrowserControlQt::Window() { return QtWindowTree::Shared().HandleOf(view_.data()); }

void BrowserControlQt::Navigate(const std::string& gbkAddressOrPath) {
  if (!view_) return;
  load_->expected = BrowserBox::AddressUrl(gbkAddressOrPath);
  load_->loaded = false;
  ++load_->navigation;
  // The document shown now is marked as left before the load begins: when
  // the new address is the same as its own, the mark is what tells the old
  // document from the new one until the new one replaces it. The mark is
  // sent to the page before the load begins, so the document shown then
  // takes it, not the one the load brings.
  view_->page()->runJavaScript(QStringLiteral("document.%1 = true").arg(QLatin1String(kLeftMark)),
                               QWebEngineScript::ApplicationWorld);
  view_->load(load_->expected);
}

// The text of a page is there once its document is parsed. A part of the
// page that the engine keeps pending (an embedded object it will never load,
// a refused request) can hold back the end of the load for good, so the
// document's own state is asked as well: parsed, of the address asked for
// and not the document Navigate left counts as loaded.
void BrowserControlQt::AskDocumentState() {
  if (!view_ || load_->asking) return;
  load_->asking = true;
  const std::weak_ptr<Load> asked = load_;
  const int navigation = load_->navigation;
  view_->page()->runJavaScript(
      QStringLiteral("(document.%1 ? 'left' : document.readyState) + ' ' + document.URL").arg(QLatin1String(kLeftMark)),
      QWebEngineScript::ApplicationWorld, [asked, navigation](const QVariant& value) {
        const std::shared_ptr<Load> load = asked.lock();
        if (!load) return;  // the control is gone
        load->asking = false;
        if (navigation != load->navigation || load->loaded) return;
        const QString answer = value.toString();
        const qsizetype blank = answer.indexOf(' ');
        const QString state = answer.left(blank);
        if (blank < 0 || state == QStringLiteral("loading") || state == QStringLiteral("left")) return;
        if (QUrl(answer.mid(blank + 1)).adjusted(QUrl::RemoveFragment) != load->expected.adjusted(QUrl::RemoveFragment))
          return;
        load->loaded = true;
        if (load->waiting) load->waiting->quit();
      });
}

bool BrowserControlQt::WaitUntilLoaded(int timeoutMs) {
  if (load_->loaded || !view_) return load_->loaded;
  QEventLoop loop;
  // A view deleted while waiting ends the wait too.
  const QMetaObject::Connection gone = QObject::connect(view_, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  QTimer ask;
  QObject::connect(&ask, &QTimer::timeout, &loop, [this] { AskDocumentState(); });
  load_->waiting = &loop;
  AskDocumentState();
  ask.start(kDocumentStateAskMs);
  loop.exec();
  ask.stop();
  load_->waiting = nullptr;
  QObject::disconnect(gone);
  return load_->loaded && !view_.isNull();
}

}  // namespace qz::qt
