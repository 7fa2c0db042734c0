/*
 * Gives the window-tree interface a Qt form. Widgets get numeric handles when first seen, child
 * lookup follows z-order, and the get-object message sent to a web view hands out the page's
 * document. The document is stored under a one-use token that ObjectFromLresult later redeems. A
 * single shared instance installs itself on construction.
 */
#include "qt/window_tree_qt.h"

#include <QWebEngineView>

#include "platform/browser_document.h"
#include "qt/browser_page_object.h"

namespace qz::qt {

namespace {

constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002u);
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

}  // namespace

QtWindowTree& QtWindowTree::Shared() {
  static QtWindowTree tree;
  return tree;
}

QtWindowTree::QtWindowTree() { previous_ = InstallSystemWindowTree(this); }

QtWindowTree::~QtWindowTree() {
  // Restores the previous tree only while this one is still installed, so a tree installed later
  // is not displaced.
  if (SystemWindowTree() == this) InstallSystemWindowTree(previous_);
}

// The search is linear. Dead entries are pruned as it goes, and because handles only count up, a
// stale handle can never point to a new widget.
WindowHandle QtWindowTree::HandleOf(QWidget* widget) {
  if (!widget) return 0;
  for (auto it = widgets_.begin(); it != widgets_.end();) {
    if (it->second.isNull()) {
      it = widgets_.erase(it);  // a widget gone; its handle is never given again
    } else if (it->second == widget) {
      return it->first;
    } else {
      ++it;
    }
  }
  const WindowHandle handle = nextHandle_++;
  widgets_[handle] = widget;
  return handle;
}

QWidget* QtWindowTree::WidgetOf(WindowHandle handle) const {
  const auto it = widgets_.find(handle);
  return it == widgets_.end() ? nullptr : it->second.data();
}

WindowHandle QtWindowTree::FindChildWindow(WindowHandle parent, WindowHandle after) {
  QWidget* parentWidget = WidgetOf(parent);
  if (!parentWidget) return 0;
  // Qt keeps children bottom first; z-order lists the top one first. Only
  // child widgets count, not top-level windows that name it as parent.
  std::vector<QWidget*> children;
  const QObjectList& objects = parentWidget->children();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (auto* w = qobject_cast<QWidget*>(*it); w && !w->isWindow()) children.push_back(w);
  QWidget* afterWidget = after == 0 ? nullptr : WidgetOf(after);
  if (after != 0 && !afterWidget) return 0;
  // Example with children A on top, then B: after 0 gives A, after A gives B, after B gives 0, and
  // an unknown after gives 0.
  bool passed = afterWidget == nullptr;
  for (QWidget* child : children) {
    if (passed) return HandleOf(child);
    if (child == afterWidget) passed = true;
  }
  return 0;
}

std::string QtWindowTree::ClassName(WindowHandle window, int maxCount) {
  QWidget* widget = WidgetOf(window);
  if (!widget || maxCount < 1) return {};
  const std::string name = qobject_cast<QWebEngineView*>(widget) ? std::string(BrowserDocument::kServerClass)
                                                                 : std::string(widget->metaObject()->className());
  // maxCount includes a terminator slot, so a maxCount of 1 gives an empty name and a maxCount of
  // 4 keeps three characters.
  return name.substr(0, static_cast<size_t>(maxCount - 1));
}

uint32_t QtWindowTree::RegisterWindowMessage(std::string_view name) {
  // Registered messages are numbered from 0xC000 up, as the platform numbers them.
  const auto [it, added] = messages_.try_emplace(std::string(name), 0xC000u + static_cast<uint32_t>(messages_.size()));
  return it->second;
}

bool QtWindowTree::SendMessageTimeout(WindowHandle window, uint32_t message, uintptr_t, intptr_t, uint32_t,
                                      int timeoutMs, intptr_t& result) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return false;
  // Every window lives on this thread, so it is never hung; the only wait is
  // the page's answer, bounded by the timeout.
  auto* view = qobject_cast<QWebEngineView*>(widget);
  // Any other message to a known widget succeeds with result 0.
  if (!view || message != RegisterWindowMessage(BrowserDocument::kGetObjectMessage)) {
    result = 0;
    return true;
  }
  std::shared_ptr<AutomationObject> document = PageDocument(view->page(), timeoutMs);
  // Fails when PageDocument yields no document within timeoutMs.
  if (!document) return false;
  const intptr_t token = nextResult_++;
  handedOut_[token] = std::move(document);
  result = token;
  return true;
}

int32_t QtWindowTree::ObjectFromLresult(intptr_t lresult, const InterfaceId& iid, uintptr_t,
                                        std::shared_ptr<AutomationObject>& object) {
  if (!(iid == kDocumentInterfaceId)) return kNoInterface;
  const auto it = handedOut_.find(lresult);
  if (it == handedOut_.end()) return kFail;
  // The token is used up: a second call with the same lresult returns kFail.
  object = std::move(it->second);
  handedOut_.erase(it);
  return 0;
}

}  // namespace qz::qt
