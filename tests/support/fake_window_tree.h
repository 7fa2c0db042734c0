/*
 * Simulates window lookup and browser document retrieval in memory. Windows live in a map from
 * handle to Window, and FindChildWindow walks a parent's children in stored order.
 * SendMessageTimeout answers the registered document message by handing out a token bound to the
 * window's document. ObjectFromLresult redeems that token once for the document. The public
 * counters record lookups, the windows asked, and the last timeout and flags, so tests can check
 * how the tree was walked.
 */
#pragma once
// A small window tree for tests of BrowserDocument and of the text export:
// windows with class names and children in z-order, pages as plain property
// objects, and the document message answered the way a browser window
// answers it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_tree.h"

namespace qz::test {

// An object whose properties are set by the test.
class FakeObject : public AutomationObject {
 public:
  // The transparent comparator lets find() take a string_view without building a string.
  std::map<std::string, AutomationValue, std::less<>> properties;
  std::optional<AutomationValue> GetProperty(std::string_view name) override {
    const auto it = properties.find(name);
    if (it == properties.end()) return std::nullopt;
    return it->second;
  }
};

// A document whose root element has `innerText` and `outerHTML` (UTF-8).
inline std::shared_ptr<FakeObject> FakePage(const std::string& innerText, const std::string& outerHtml = {}) {
  auto element = std::make_shared<FakeObject>();
  element->properties["innerText"] = innerText;
  element->properties["outerHTML"] = outerHtml;
  auto document = std::make_shared<FakeObject>();
  document->properties["documentElement"] = std::shared_ptr<AutomationObject>(element);
  document->properties["title"] = std::string("title of ") + innerText;
  return document;
}

class FakeWindowTree : public WindowTree {
 public:
  // The failure results of ObjectFromLresult; 0 means success.
  static constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002u);
  static constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

  struct Window {
    std::string className;
    std::vector<WindowHandle> children;  // z-order, top first
    std::shared_ptr<AutomationObject> document;
    bool hung = false;
  };

  // A window below `parent` (0: a top-level window), after its other children.
  WindowHandle Add(WindowHandle parent, const std::string& className,
                   std::shared_ptr<AutomationObject> document = nullptr) {
    // Handles count up from a fixed start and are never reused, even after Destroy.
    const WindowHandle handle = next_++;
    windows_[handle] = Window{className, {}, std::move(document), false};
    if (parent != 0) windows_[parent].children.push_back(handle);
    return handle;
  }
  Window& At(WindowHandle handle) { return windows_.at(handle); }
  // Only the map entry goes; the handle stays in its parent's children, and FindChildWindow skips
  // it there.
  void Destroy(WindowHandle handle) { windows_.erase(handle); }

  int childLookups = 0;
  std::vector<WindowHandle> asked;  // windows the document message was sent to
  int lastTimeoutMs = 0;
  uint32_t lastFlags = 0;

  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after) override {
    ++childLookups;
    const auto it = windows_.find(parent);
    if (it == windows_.end()) return 0;
    const auto& children = it->second.children;
    // With after = 0 the first live child is returned, otherwise the first live child after
    // `after`; for children A, B, C with B destroyed, after = A gives C.
    bool passed = after == 0;
    for (WindowHandle child : children) {
      if (passed && windows_.count(child)) return child;
      if (child == after) passed = true;
    }
    return 0;
  }
  std::string ClassName(WindowHandle window, int maxCount) override {
    const auto it = windows_.find(window);
    if (it == windows_.end() || maxCount < 1) return {};
    // Mimics a buffer of maxCount characters that ends in a terminator: "Shell" with maxCount 4
    // gives "She".
    return it->second.className.substr(0, static_cast<size_t>(maxCount - 1));
  }
  uint32_t RegisterWindowMessage(std::string_view name) override {
    // The first name gets the base value and each new name the next one; a repeated name gets its
    // earlier value.
    const auto [it, added] =
        messages_.try_emplace(std::string(name), 0xC000u + static_cast<uint32_t>(messages_.size()));
    return it->second;
  }
  bool SendMessageTimeout(WindowHandle window, uint32_t message, uintptr_t, intptr_t, uint32_t flags, int timeoutMs,
                          intptr_t& result) override {
    lastTimeoutMs = timeoutMs;
    lastFlags = flags;
    const auto it = windows_.find(window);
    // A missing or hung window fails the send and is not added to `asked`.
    if (it == windows_.end() || it->second.hung) return false;
    asked.push_back(window);
    result = 0;
    // Only the document message to a window with a document yields a nonzero token; any other
    // message leaves the result at 0.
    if (message == RegisterWindowMessage("WM_HTML_GETOBJECT") && it->second.document) {
      const intptr_t token = nextToken_++;
      handedOut_[token] = it->second.document;
      result = token;
    }
    return true;
  }
  int32_t ObjectFromLresult(intptr_t lresult, const InterfaceId& iid, uintptr_t,
                            std::shared_ptr<AutomationObject>& object) override {
    // A wrong interface gives kNoInterface, and an unknown token gives kFail; a token is erased
    // when redeemed, so a second redemption fails.
    if (!(iid == kDocumentInterfaceId)) return kNoInterface;
    const auto it = handedOut_.find(lresult);
    if (it == handedOut_.end()) return kFail;
    object = it->second;
    handedOut_.erase(it);
    return 0;
  }

 private:
  std::map<WindowHandle, Window> windows_;
  std::map<std::string, uint32_t> messages_;
  std::map<intptr_t, std::shared_ptr<AutomationObject>> handedOut_;
  WindowHandle next_ = 0x100;
  intptr_t nextToken_ = 0x5000;
};

}  // namespace qz::test
