#pragma once
// A web engine view as the actions' browser box: navigation by a GBK path or
// address, a bounded wait for the end of that navigation's load, and the
// view's window in the Qt window tree.

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

#include "platform/browser_control.h"

namespace qz::qt {

class BrowserControlQt : public BrowserControl {
 public:
  // `view` is not owned; a view that is gone makes every call do nothing.
  explicit BrowserControlQt(QWebEngineView* view);
  ~BrowserControlQt() override;
  BrowserControlQt(const BrowserControlQt&) = delete;
  BrowserControlQt& operator=(const BrowserControlQt&) = delete;

  WindowHandle Window() override;
  void Navigate(const std::string& gbkAddressOrPath) override;
  bool WaitUntilLoaded(int timeoutMs) override;

 private:
  QPointer<QWebEngineView> view_;
  QMetaObject::Connection connection_;
  QUrl expected_;
  bool loaded_ = true;
  // The loop WaitUntilLoaded serves while it waits; the end of the load
  // quits it at once.
  QPointer<QEventLoop> waiting_;
  // How often a wait asks the page for its document's state. A document is
  // parsed, and its text there, before its load ends (the end waits for the
  // page's other requests too), so a prompt answer often ends the wait first.
  static constexpr int kDocumentStateAskMs = 10;
};

}  // namespace qz::qt
