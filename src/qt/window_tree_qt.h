#pragma once
// The window tree of the Qt front end, behind BrowserDocument: widgets are
// the windows, a handle is a number handed out per widget, children are
// listed in z-order (the top one first), and a web engine view answers to
// the class name of the window that renders a page. Asked for its document
// by the registered message, a view hands out an object that reads the
// page's properties by name (browser_page_object.h).

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "platform/window_tree.h"

namespace qz::qt {

class QtWindowTree : public WindowTree {
 public:
  // The process's tree, installed as the system's window tree when first used.
  static QtWindowTree& Shared();

  QtWindowTree();
  ~QtWindowTree() override;
  QtWindowTree(const QtWindowTree&) = delete;
  QtWindowTree& operator=(const QtWindowTree&) = delete;

  // The handle of `widget`; the same widget keeps its handle.
  WindowHandle HandleOf(QWidget* widget);
  // The widget of a handle; null when it is gone or never was.
  QWidget* WidgetOf(WindowHandle handle) const;

  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after) override;
  std::string ClassName(WindowHandle window, int maxCount) override;
  uint32_t RegisterWindowMessage(std::string_view name) override;
  bool SendMessageTimeout(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t flags,
                          int timeoutMs, intptr_t& result) override;
  int32_t ObjectFromLresult(intptr_t lresult, const InterfaceId& iid, uintptr_t wParam,
                            std::shared_ptr<AutomationObject>& object) override;

 private:
  std::map<WindowHandle, QPointer<QWidget>> widgets_;
  std::map<std::string, uint32_t> messages_;
  // Objects handed out through a message result, each taken out once.
  std::map<intptr_t, std::shared_ptr<AutomationObject>> handedOut_;
  WindowHandle nextHandle_ = 0x10000;
  intptr_t nextResult_ = 1;
  WindowTree* previous_ = nullptr;
};

}  // namespace qz::qt
