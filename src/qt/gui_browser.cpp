#include "qt/gui_browser.h"

#include <algorithm>
#include <chrono>

#include "qt/gui_calls.h"
#include "qt/window_tree_qt.h"

namespace qz::qt {

WindowHandle GuiBrowserControl::Window() {
  return CallOnGui([this] { return inner_.Window(); });
}

void GuiBrowserControl::Navigate(const std::string& gbkAddressOrPath) {
  CallOnGui([&] { inner_.Navigate(gbkAddressOrPath); });
}

bool GuiBrowserControl::WaitUntilLoaded(int timeoutMs) {
  if (OnGuiThread()) return inner_.WaitUntilLoaded(timeoutMs);
  // The wait runs in short pieces, and the user-interface thread is back in
  // its own loop between them. Work the engine leaves to that loop (objects
  // let go of later, as the frames of the page left behind) is not done in
  // a loop nested inside it: a navigation away from a page whose embedded
  // frames were still being set up then stalls, script answers included,
  // until the wait gives up.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    const int piece = static_cast<int>(std::min<long long>(left, kWaitPieceMs));
    if (CallOnGui([&] { return inner_.WaitUntilLoaded(piece); })) return true;
    if (GuiCallsClosing()) return false;
  }
}

namespace {

// A page object read from a worker: each property is read on the
// user-interface thread, and the object is let go there too.
class GuiObject : public AutomationObject {
 public:
  explicit GuiObject(std::shared_ptr<AutomationObject> inner) : inner_(std::move(inner)) {}
  ~GuiObject() override {
    PostToGui([inner = std::move(inner_)]() mutable { inner.reset(); });
  }

  std::optional<AutomationValue> GetProperty(std::string_view name) override {
    auto value = CallOnGui([&] { return inner_->GetProperty(name); });
    if (value)
      if (auto* object = std::get_if<std::shared_ptr<AutomationObject>>(&*value); object && *object)
        *object = std::make_shared<GuiObject>(std::move(*object));
    return value;
  }

 private:
  std::shared_ptr<AutomationObject> inner_;
};

class GuiWindowTree : public WindowTree {
 public:
  explicit GuiWindowTree(WindowTree& inner) : inner_(inner) {}

  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after) override {
    return CallOnGui([&] { return inner_.FindChildWindow(parent, after); });
  }
  std::string ClassName(WindowHandle window, int maxCount) override {
    return CallOnGui([&] { return inner_.ClassName(window, maxCount); });
  }
  uint32_t RegisterWindowMessage(std::string_view name) override {
    return CallOnGui([&] { return inner_.RegisterWindowMessage(name); });
  }
  bool SendMessageTimeout(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t flags,
                          int timeoutMs, intptr_t& result) override {
    return CallOnGui(
        [&] { return inner_.SendMessageTimeout(window, message, wParam, lParam, flags, timeoutMs, result); });
  }
  int32_t ObjectFromLresult(intptr_t lresult, const InterfaceId& iid, uintptr_t wParam,
                            std::shared_ptr<AutomationObject>& object) override {
    const int32_t status = CallOnGui([&] { return inner_.ObjectFromLresult(lresult, iid, wParam, object); });
    // Taken out on a worker: reads go back to the user-interface thread.
    if (status == 0 && object && !OnGuiThread()) object = std::make_shared<GuiObject>(std::move(object));
    return status;
  }

 private:
  WindowTree& inner_;
};

}  // namespace

void InstallGuiWindowTree() {
  // The Qt tree installs itself when first made; the forwarding tree goes
  // over it and stays for the rest of the run.
  static GuiWindowTree* tree = [] {
    auto* forwarding = new GuiWindowTree(QtWindowTree::Shared());
    InstallSystemWindowTree(forwarding);
    return forwarding;
  }();
  (void)tree;
}

}  // namespace qz::qt
