// The browser box as an action on a worker thread uses it: a wait for a load
// that leaves the user-interface thread's own loop free to run between its
// pieces.

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "qt/gui_browser.h"

namespace qz::qt::test {
namespace {

// A browser whose load ends only through work done in the window's own
// loop, as the web engine's does: once the load is under way (the wait
// runs), the page left behind is let go of later (deleteLater), and a loop
// nested in the window's loop never gets to that.
class LoopBoundBrowser : public BrowserControl {
 public:
  WindowHandle Window() override { return 0; }
  void Navigate(const std::string&) override {
    loaded_ = false;
    leftPage_ = new QObject;
    QObject::connect(leftPage_, &QObject::destroyed, [this] { loaded_ = true; });
  }
  bool WaitUntilLoaded(int timeoutMs) override {
    if (loaded_) return true;
    if (leftPage_) std::exchange(leftPage_, nullptr)->deleteLater();
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (loaded_) loop.quit();
    });
    poll.start(1);
    loop.exec();
    return loaded_;
  }

 private:
  bool loaded_ = true;
  QObject* leftPage_ = nullptr;
};

// Runs `work` on a worker thread while this thread serves the window's loop;
// returns once the worker is done.
template <typename Work>
void OnWorker(Work work) {
  QEventLoop windowLoop;
  std::thread worker([&] {
    work();
    QMetaObject::invokeMethod(&windowLoop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  windowLoop.exec();
  worker.join();
}

TEST(GuiBrowserControlTest, AWaitForALoadLetsTheWindowsLoopRun) {
  LoopBoundBrowser inner;
  GuiBrowserControl forwarding(inner);
  bool loaded = false;
  OnWorker([&] {
    forwarding.Navigate("file:///page.html");
    loaded = forwarding.WaitUntilLoaded(5000);
  });
  EXPECT_TRUE(loaded) << "the load needed the window's own loop, and the wait held it";
}

}  // namespace
}  // namespace qz::qt::test
