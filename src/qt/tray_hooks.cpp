#include "qt/tray_hooks.h"

#include <QPointer>
#include <atomic>
#include <chrono>
#include <thread>

#include "qt/about_window.h"
#include "qt/gui_calls.h"
#include "qt/main_window.h"
#include "qt/program_icon.h"
#include "qt/sign_in_commands.h"
#include "qt/tray_icon.h"
#include "qt/update_window.h"
#include "web/http_client.h"

namespace qz::qt {

namespace {

// The start-up update check, in the background: the window is drawn and
// usable at once, and the prompt comes when the publisher's answer does.
// It has a client of its own, so it never waits for an action's transfers
// nor they for it; it starts no action, so it refuses none.
class StartupCheck : public QObject {
 public:
  StartupCheck(MainWindow& window, AppContext& app) : QObject(&window), window_(window), app_(app) {
    setObjectName(QStringLiteral("startupUpdateCheck"));
  }
  bool Running() const { return running_; }

  ~StartupCheck() override {
    abandoned_ = true;
    while (running_) {
      ServeGuiCalls();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (thread_.joinable()) thread_.join();
  }

  void Start() {
    running_ = true;
    thread_ = std::thread([this] {
      HttpOptions options = app_.http.options();
      options.cancel = &abandoned_;
      HttpClient http(options);
      AppContext check(app_.view, http, app_.hosts);
      Prompt prompt(*this);
      StartupUpdateCheck(check, prompt);
      running_ = false;
    });
  }

 private:
  // The window's prompt, unless the window is going away meanwhile.
  class Prompt : public UpdatePrompt {
   public:
    explicit Prompt(StartupCheck& check) : check_(check), window_(check.window_, check.app_) {}
    void OpenUpdateWindow() override {
      CallOnGui([this] {
        if (!check_.abandoned_) window_.OpenUpdateWindow();
      });
    }
    void DisableMainWindow() override {
      CallOnGui([this] {
        if (!check_.abandoned_) window_.DisableMainWindow();
      });
    }

   private:
    StartupCheck& check_;
    WindowUpdatePrompt window_;
  };

  MainWindow& window_;
  AppContext& app_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> abandoned_{false};
};

}  // namespace

bool StartupCheckRunning(const MainWindow& window) {
  for (const QObject* child : window.children())
    if (child->objectName() == QStringLiteral("startupUpdateCheck") &&
        static_cast<const StartupCheck*>(child)->Running())
      return true;
  return false;
}

TrayIcon* AddTrayAndUpdateCheck(MainWindow& window, AppContext& app) {
  window.setWindowIcon(ProgramIcon());
  QWidget* owner = &window;
  MainWindow* main = &window;
  auto* tray = new TrayIcon(window, {// 检查更新 is an action: refused while another one runs.
                                     [main, &app] {
                                       main->RunAction(
                                           [main, &app] {
                                             WindowUpdatePrompt prompt(*main, app);
                                             MenuUpdateCheck(app, prompt);
                                           },
                                           "正在检查更新");
                                     },
                                     [owner, &app] { OpenAboutWindow(owner, app); },
                                     // 退出程序 ends the program at once; a running action is cancelled.
                                     [main] { main->QuitProgram(); },
                                     // Refused while an action runs, as the link is.
                                     [main] { main->signIn().Toggle(); }});
  SignInCommands& signIn = window.signIn();
  tray->SetSignInText(signIn.CommandText());
  QObject::connect(&signIn, &SignInCommands::changed, tray,
                   [tray, &signIn] { tray->SetSignInText(signIn.CommandText()); });
  window.AddCreatedHook([tray](MainWindow&) { tray->InstallTrayIcon(); });
  window.AddCreatedHook([&app](MainWindow& created) {
    auto* check = new StartupCheck(created, app);
    check->Start();
  });
  return tray;
}

}  // namespace qz::qt
