#pragma once
// Reaches the document of an embedded browser when all that is known is a
// window handle, and reads named text properties of it. There is one,
// g_browserDoc of the shared state; the plain-text export reads each saved
// page's "innerText" through it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_tree.h"

namespace qz {

class BrowserDocument {
 public:
  // The window class of the window that renders a page.
  static constexpr std::string_view kServerClass = "Internet Explorer_Server";
  // Asked of that window for its document; answered within this bound or not at all.
  static constexpr std::string_view kGetObjectMessage = "WM_HTML_GETOBJECT";
  static constexpr int kGetObjectTimeoutMs = 1000;
  // Class names are read into a buffer of this many characters.
  static constexpr int kClassNameBuffer = 255;

  // `tree` null: the system's window tree, looked up at every call, so a
  // document is first asked for when it is first needed.
  explicit BrowserDocument(WindowTree* tree = nullptr) : tree_(tree) {}
  virtual ~BrowserDocument() = default;
  // Copies share the held document: each holds one reference to it.
  BrowserDocument(const BrowserDocument&) = default;
  BrowserDocument& operator=(const BrowserDocument&) = default;

  // With a document: holds it (true). Otherwise, with a window: the result of
  // DocumentFromWindow into the held document. With neither: false. A failed
  // attach keeps the document held before.
  virtual bool Attach(const std::shared_ptr<AutomationObject>& document, WindowHandle window);
  // The document of the browser window at or below `window` into `target`;
  // false with `target` unchanged when none could be had.
  virtual bool DocumentFromWindow(WindowHandle window, std::shared_ptr<AutomationObject>& target);
  // The first browser window below `parent`, depth first in pre-order with
  // the children in z-order; 0 when there is none.
  virtual WindowHandle FindServerWindow(WindowHandle parent);
  // "innerText" and "outerHTML" (exactly these names) are read from the
  // root element, every other name from the document itself. GBK; empty
  // when it cannot be read.
  std::string ReadProperty(std::string_view name) { return TryReadProperty(name).value_or(std::string()); }
  // The same, with nothing when the property could not be read at all (no
  // document, a page gone, not a text); a text that is empty is read.
  virtual std::optional<std::string> TryReadProperty(std::string_view name);

  const std::shared_ptr<AutomationObject>& document() const { return document_; }

 private:
  WindowTree* Tree() const { return tree_ ? tree_ : SystemWindowTree(); }
  bool IsServerWindow(WindowTree& tree, WindowHandle window) const;

  WindowTree* tree_;
  std::shared_ptr<AutomationObject> document_;
};

}  // namespace qz
