#include "qt/action_runner.h"

#include <chrono>

#include "qt/gui_calls.h"

namespace qz::qt {

ActionRunner::ActionRunner(std::atomic<bool>& cancel, QObject* parent) : QObject(parent), cancel_(cancel) {}

ActionRunner::~ActionRunner() {
  if (worker_.joinable()) {
    Cancel();
    WaitUntilIdle();
  }
}

bool ActionRunner::Start(std::function<void()> action) {
  if (busy_) return false;
  if (worker_.joinable()) worker_.join();
  busy_ = true;
  cancel_ = false;
  running_ = true;
  emit started();
  worker_ = std::thread([this, action = std::move(action)] {
    action();
    running_ = false;
    // Queued after everything the action handed to the window, so the
    // window has shown all of it when finished() comes.
    QMetaObject::invokeMethod(this, &ActionRunner::Finish, Qt::QueuedConnection);
  });
  return true;
}

void ActionRunner::Cancel() {
  if (busy_) cancel_ = true;
}

void ActionRunner::WaitUntilIdle() {
  while (running_) {
    ServeGuiCalls();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (worker_.joinable()) worker_.join();
  // What the worker handed over last is shown before the window hears the end.
  QCoreApplication::sendPostedEvents();
  if (busy_) Finish();
}

void ActionRunner::Finish() {
  if (!busy_ || running_) return;
  if (worker_.joinable()) worker_.join();
  busy_ = false;
  emit finished();
}

}  // namespace qz::qt
