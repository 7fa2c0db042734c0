/*
 * Hands work from worker threads to the user-interface thread, and keeps the flag that drops such
 * work once the program is ending.
 */
#include "qt/gui_calls.h"

#include <atomic>

namespace qz::qt {

namespace {
std::atomic<bool> closing{false};
}  // namespace

bool OnGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return !application || QThread::currentThread() == application->thread();
}

void SetGuiCallsClosing(bool value) { closing = value; }
bool GuiCallsClosing() { return closing; }

// Delivers only the meta calls queued on the application object, which is where handed-over work
// is queued.
void ServeGuiCalls() { QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall); }

void PostToGui(std::function<void()> work) {
  if (OnGuiThread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [work = std::move(work)] {
        // Checked when the work runs, so work queued before closing began is dropped too.
        if (!GuiCallsClosing()) work();
      },
      Qt::QueuedConnection);
}

}  // namespace qz::qt
