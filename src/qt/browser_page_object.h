#pragma once
// A page's document (and the objects reached from it) as a late-bound
// automation object: each property is read by name from the page's script
// engine, with a bounded wait for the answer. The object stays tied to the
// document it was taken from: once the page has loaded another document,
// its reads fail, as reads of a released document would.

#include <memory>

#include "platform/window_tree.h"

class QWebEnginePage;

namespace qz::qt {

// How long one property read may wait for the page.
inline constexpr int kPropertyReadTimeoutMs = 5000;

// The document `page` shows now; null when the page does not answer within
// `timeoutMs`.
std::shared_ptr<AutomationObject> PageDocument(QWebEnginePage* page, int timeoutMs);

}  // namespace qz::qt
