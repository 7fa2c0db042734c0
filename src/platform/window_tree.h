#pragma once
// The window system as BrowserDocument sees it: a tree of windows addressed
// by 32-bit handles, each with a class name; registered window messages sent
// with a bounded wait; and automation objects handed over through a message
// result. The front end that owns real windows installs its tree here (the Qt
// layer does: widgets are the windows, and the web engine view that renders a
// page answers to the class name "Internet Explorer_Server"); tests install a
// small tree of their own.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qz {

// A window; 0 is no window.
using WindowHandle = uint32_t;

// A 128-bit interface id, laid out as the platform writes it.
struct InterfaceId {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};
  friend bool operator==(const InterfaceId&, const InterfaceId&) = default;
};

// {626FC520-A41E-11CF-A731-00A0C9082637}: the document interface asked for
// when a document object is taken out of a message result.
inline constexpr InterfaceId kDocumentInterfaceId{
    0x626FC520, 0xA41E, 0x11CF, {0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37}};

class AutomationObject;

// A property value read by name: text (UTF-8, as the object holds Unicode),
// or another object. A property the object lacks reads as nullopt instead.
using AutomationValue = std::variant<std::string, std::shared_ptr<AutomationObject>>;

// A late-bound object: properties are looked up by name and fetched as a
// property get. The shared_ptr that holds one is its counted reference.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // nullopt when the object lacks the property or the call fails.
  virtual std::optional<AutomationValue> GetProperty(std::string_view name) = 0;
};

// The flag that gives up at once when the receiving window's thread is hung.
inline constexpr uint32_t kSendAbortIfHung = 0x0002;

// The system calls BrowserDocument makes, one method each.
class WindowTree {
 public:
  virtual ~WindowTree() = default;

  // The first child of `parent` after `after` (0: the first child), in
  // z-order, with no class or title filter; 0 when there is none.
  virtual WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after) = 0;
  // The class name of `window`, cut to `maxCount` - 1 bytes as a buffer of
  // `maxCount` characters holds it; empty for no window.
  virtual std::string ClassName(WindowHandle window, int maxCount) = 0;
  // The number of a registered message; the same name gives the same number.
  virtual uint32_t RegisterWindowMessage(std::string_view name) = 0;
  // Sends `message` and waits at most `timeoutMs` for the answer. False when
  // the send failed or timed out; `result` is then left as it was.
  virtual bool SendMessageTimeout(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                                  uint32_t flags, int timeoutMs, intptr_t& result) = 0;
  // Takes the object that a message result stands for, as interface `iid`.
  // Returns 0 and fills `object` on success, a non-zero error otherwise.
  virtual int32_t ObjectFromLresult(intptr_t lresult, const InterfaceId& iid, uintptr_t wParam,
                                    std::shared_ptr<AutomationObject>& object) = 0;
};

// The tree the front end installed; null when there is none (a build
// without windows), in which case every window operation fails.
WindowTree* SystemWindowTree();
// Installs `tree` (null removes it); returns the one installed before.
WindowTree* InstallSystemWindowTree(WindowTree* tree);

}  // namespace qz
