#pragma once
// Work handed from an action's worker thread to the user-interface thread.
// The actions run off that thread so the window keeps painting; everything
// they do to widgets, boxes and the browser goes through here. Called on the
// user-interface thread itself, the work runs at once.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace qz::qt {

// True on the thread that runs the application's event loop (or when there
// is no application object, where every thread is its own front end).
bool OnGuiThread();

// Once the program is ending, work that a worker hands over is dropped
// instead of run: a box can no longer be answered, and the user-interface
// thread is only waiting for the workers to end. Calls then return an empty
// value.
void SetGuiCallsClosing(bool closing);
bool GuiCallsClosing();

// Runs every piece of work that workers have handed over and that is still
// waiting (used while the user-interface thread waits for a worker to end).
void ServeGuiCalls();

// Queues `work` for the user-interface thread and returns at once; runs it
// at once on that thread.
void PostToGui(std::function<void()> work);

// Runs `work` on the user-interface thread and returns its value; the
// calling worker waits meanwhile (a notice keeps it waiting until closed).
template <typename Work>
auto CallOnGui(Work&& work) -> std::invoke_result_t<Work&> {
  using Result = std::invoke_result_t<Work&>;
  if (OnGuiThread()) return work();
  struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
  };
  auto pending = std::make_shared<Pending>();
  auto run = [pending, &work] {
    if (!GuiCallsClosing()) {
      if constexpr (std::is_void_v<Result>) work();
      else pending->value = work();
    }
    std::lock_guard lock(pending->mutex);
    pending->finished = true;
    pending->done.notify_all();
  };
  QMetaObject::invokeMethod(QCoreApplication::instance(), run, Qt::QueuedConnection);
  std::unique_lock lock(pending->mutex);
  pending->done.wait(lock, [&] { return pending->finished; });
  if constexpr (!std::is_void_v<Result>) return pending->value ? std::move(*pending->value) : Result{};
}

}  // namespace qz::qt
