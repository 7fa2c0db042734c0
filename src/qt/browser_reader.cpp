#include "qt/browser_reader.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>

namespace qz::qt {

namespace {

// The address the reader shows now, shared by its page (which sets it when a
// load begins) and its request guard (which may be asked from another thread).
class ShownAddress {
 public:
  void Set(const QUrl& url) {
    QMutexLocker lock(&mutex_);
    url_ = url;
  }
  QUrl Get() const {
    QMutexLocker lock(&mutex_);
    return url_;
  }

 private:
  mutable QMutex mutex_;
  QUrl url_;
};

// Refuses every request but the main frame of the page shown.
class ReaderRequestGuard : public QWebEngineUrlRequestInterceptor {
 public:
  ReaderRequestGuard(std::shared_ptr<ShownAddress> shown, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), shown_(std::move(shown)) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    if (!ReaderServes(shown_->Get(), info.requestUrl(), mainFrame)) info.block(true);
  }

 private:
  std::shared_ptr<ShownAddress> shown_;
};

// Accepts the loads its view is given and nothing the page itself asks for.
class ReaderPage : public QWebEnginePage {
 public:
  ReaderPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}
  const std::shared_ptr<ShownAddress> shown = std::make_shared<ShownAddress>();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // A frame's own navigation goes on to the request guard, which blocks its
    // request: refused here, the frame would hold the page's load open.
    if (!isMainFrame) return true;
    // A load by the program (QWebEngineView::load) comes as a typed address;
    // links, refreshes, redirects and form posts come otherwise.
    if (type != NavigationTypeTyped) return false;
    shown->Set(url);
    return true;
  }
  // The page cannot open windows (its scripts do not run), but a link with a
  // target would ask: no window.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

void SetReaderSettings(QWebEngineSettings* settings) {
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
  settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
  settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
}

}  // namespace

bool ReaderServes(const QUrl& page, const QUrl& requested, bool mainFrame) {
  return mainFrame && !page.isEmpty() &&
         requested.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment);
}

void MakeReader(QWebEngineView* view) {
  // A profile of its own, in memory (no name): nothing the pages leave stays,
  // and its guard sees every request of the reader's page. The profile is a
  // child of the page, so the page is gone before it, as the engine requires.
  auto* profile = new QWebEngineProfile;
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  auto* page = new ReaderPage(profile, view);
  profile->setParent(page);
  profile->setUrlRequestInterceptor(new ReaderRequestGuard(page->shown, profile));
  SetReaderSettings(page->settings());
  view->setPage(page);
}

}  // namespace qz::qt
