#include "qt/browser_offscreen.h"

#include <QApplication>
#include <cstdlib>

#include "qt/browser_box.h"
#include "qt/browser_control_qt.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace qz::qt {

namespace {

class OffscreenBrowser : public BrowserControl {
 public:
  OffscreenBrowser() {
    if (!QApplication::instance()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef _WIN32
      // The web engine refuses to start its sandbox as root; the pages it
      // shows here are the ones this program saved itself.
      if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
      QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
      application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    box_ = std::make_unique<BrowserBox>();
    box_->setObjectName("超文本浏览框1");
    box_->resize(152, 134);
    control_ = std::make_unique<BrowserControlQt>(box_.get());
  }
  ~OffscreenBrowser() override {
    control_.reset();
    box_.reset();
  }

  WindowHandle Window() override { return control_->Window(); }
  void Navigate(const std::string& gbkAddressOrPath) override { control_->Navigate(gbkAddressOrPath); }
  bool WaitUntilLoaded(int timeoutMs) override { return control_->WaitUntilLoaded(timeoutMs); }

 private:
  // QApplication keeps references to these for its whole life.
  int argc_ = 1;
  char name_[9] = "qzdl-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<BrowserBox> box_;
  std::unique_ptr<BrowserControlQt> control_;
};

}  // namespace

std::unique_ptr<BrowserControl> OpenOffscreenBrowser() { return std::make_unique<OffscreenBrowser>(); }

}  // namespace qz::qt
