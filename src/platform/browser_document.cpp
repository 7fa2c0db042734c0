#include "platform/browser_document.h"

#include "platform/gbk.h"

namespace qz {

namespace {

// A property of `object` as text; anything else (a missing property, an
// object) reads as nothing.
std::optional<std::string> TextProperty(AutomationObject& object, std::string_view name) {
  auto value = object.GetProperty(name);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  return std::nullopt;
}

std::string NoBreakSpacesAsBlanks(std::string_view utf8) {
  static constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  std::string blanked;
  blanked.reserve(utf8.size());
  for (size_t from = 0;;) {
    const size_t at = utf8.find(kNoBreakSpace, from);
    blanked += utf8.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (at == std::string_view::npos) return blanked;
    blanked += ' ';
    from = at + kNoBreakSpace.size();
  }
}

}  // namespace

bool BrowserDocument::IsServerWindow(WindowTree& tree, WindowHandle window) const {
  return tree.ClassName(window, kClassNameBuffer) == kServerClass;
}

bool BrowserDocument::Attach(const std::shared_ptr<AutomationObject>& document, WindowHandle window) {
  if (document) {
    document_ = document;
    return true;
  }
  if (window != 0) return DocumentFromWindow(window, document_);
  return false;
}

WindowHandle BrowserDocument::FindServerWindow(WindowHandle parent) {
  WindowTree* tree = Tree();
  if (!tree) return 0;
  for (WindowHandle child = tree->FindChildWindow(parent, 0); child != 0;
       child = tree->FindChildWindow(parent, child)) {
    if (IsServerWindow(*tree, child)) return child;
    if (const WindowHandle below = FindServerWindow(child); below != 0) return below;
  }
  return 0;
}

bool BrowserDocument::DocumentFromWindow(WindowHandle window, std::shared_ptr<AutomationObject>& target) {
  WindowTree* tree = Tree();
  if (!tree) return false;
  if (!IsServerWindow(*tree, window)) {
    window = FindServerWindow(window);
    if (window == 0) return false;
  }
  const uint32_t message = tree->RegisterWindowMessage(kGetObjectMessage);
  // A send that fails or times out leaves the result at 0, and taking an
  // object out of 0 fails.
  intptr_t result = 0;
  tree->SendMessageTimeout(window, message, 0, 0, kSendAbortIfHung, kGetObjectTimeoutMs, result);
  std::shared_ptr<AutomationObject> obtained;
  if (tree->ObjectFromLresult(result, kDocumentInterfaceId, 0, obtained) != 0 || !obtained) return false;
  target = std::move(obtained);
  return true;
}

std::optional<std::string> BrowserDocument::TryReadProperty(std::string_view name) {
  if (!document_) return std::nullopt;
  std::optional<std::string> text;
  if (name == "outerHTML" || name == "innerText") {
    auto root = document_->GetProperty("documentElement");
    if (!root) return std::nullopt;
    auto* element = std::get_if<std::shared_ptr<AutomationObject>>(&*root);
    if (!element || !*element) return std::nullopt;
    text = TextProperty(**element, name);
  } else {
    text = TextProperty(*document_, name);
  }
  // The object holds Unicode; the program's texts are GBK.
  if (!text) return std::nullopt;
  // A no-break space (a page's &nbsp;) has no GBK code: read as text it is
  // the blank it shows as, where the conversion would give a "?".
  if (name == "innerText") return gbk::fromUtf8(NoBreakSpacesAsBlanks(*text));
  return gbk::fromUtf8(*text);
}

}  // namespace qz
