#pragma once
// Runs the window's actions one at a time on a worker thread, so the window
// keeps painting and answering while an action waits for the network. While
// one runs, Start refuses every other: a second click can never run a
// handler inside another. Cancelling raises the flag the transfers watch;
// the action then ends at its next transfer.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

namespace qz::qt {

class ActionRunner : public QObject {
  Q_OBJECT

 public:
  // `cancel` is the flag the HTTP client's transfers watch; it must outlive
  // the runner.
  ActionRunner(std::atomic<bool>& cancel, QObject* parent = nullptr);
  // Cancels a running action and waits for it to end.
  ~ActionRunner() override;

  bool Busy() const { return busy_; }
  // Starts `action` on the worker; false, and nothing runs, while another
  // action runs. Call on the user-interface thread.
  bool Start(std::function<void()> action);
  // Asks the running action to end at its next transfer.
  void Cancel();
  bool Cancelling() const { return cancel_; }
  // Waits on the user-interface thread until no action runs, serving the
  // calls the worker makes meanwhile.
  void WaitUntilIdle();

 signals:
  void started();
  // Emitted on the user-interface thread once the action has ended and
  // everything it handed to the window has been shown.
  void finished();

 private:
  void Finish();

  std::atomic<bool>& cancel_;
  std::thread worker_;
  std::atomic<bool> running_{false};  // the worker has not returned yet
  bool busy_ = false;                 // from Start to finished()
};

}  // namespace qz::qt
