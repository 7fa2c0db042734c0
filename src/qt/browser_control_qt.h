#pragma once
// A web engine view as the actions' browser box: navigation by a GBK path or
// address, a bounded wait for the end of that navigation's load, and the
// view's window in the Qt window tree.

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <memory>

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
  // What a navigation is waiting for, shared with the page's answers to the
  // questions about its document: an answer may come after the wait that
  // asked is over (a wait comes in pieces), and still counts for the
  // navigation it was about while this object lives.
  struct Load {
    QUrl expected;
    // Counts the navigations: an answer to a question asked before the
    // latest one is about a document that navigation left.
    int navigation = 0;
    bool loaded = true;
    // A question about the document is on its way: the next is asked after
    // its answer.
    bool asking = false;
    // The loop WaitUntilLoaded serves while it waits; the end of the load
    // quits it at once.
    QPointer<QEventLoop> waiting;
  };
  void AskDocumentState();

  QPointer<QWebEngineView> view_;
  QMetaObject::Connection connection_;
  std::shared_ptr<Load> load_ = std::make_shared<Load>();
  // How often a wait asks the page for its document's state. A document is
  // parsed, and its text there, before its load ends (the end waits for the
  // page's other requests too), so a prompt answer often ends the wait first.
  static constexpr int kDocumentStateAskMs = 10;
};

}  // namespace qz::qt
