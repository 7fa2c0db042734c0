/*
 * Builds the prompt that a newer version is out and the window side of the update check. In the
 * prompt, 确定 opens the publisher's home page and then accepts, and 取消 rejects. WindowUpdatePrompt
 * sends both of its calls through CallOnGui, so a check running on a worker thread reaches the
 * widgets only on the user-interface thread.
 */
#include "qt/update_window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/gbk.h"
#include "qt/gui_calls.h"
#include "qt/main_window.h"

namespace qz::qt {

UpdateWindow::UpdateWindow(QWidget* owner, AppContext& app)
    : SmallWindow(owner, QStringLiteral("VorlixQQ日志下载器更新程序"), QSize(302, 170)) {
  AddLabel("标签1", QRect(8, 24, 280, 40), QString::fromStdString(gbk::toUtf8(UpdatePromptText())))->setWordWrap(true);
  QPushButton* confirm = AddButton("按钮1", QRect(32, 80, 80, 32), QStringLiteral("确定"));
  connect(confirm, &QPushButton::clicked, this, [this, &app] {
    OpenPublisherHome(app);
    accept();
  });
  QPushButton* cancel = AddButton("按钮2", QRect(176, 80, 80, 32), QStringLiteral("取消"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A check running on a worker opens and disables on the user-interface thread.
void WindowUpdatePrompt::OpenUpdateWindow() {
  CallOnGui([this] {
    UpdateWindow window(&main_, app_);
    window.exec();
  });
}

void WindowUpdatePrompt::DisableMainWindow() {
  CallOnGui([this] {
    // MainWindow has its own disabling routine; any other owner widget is just disabled.
    if (auto* window = qobject_cast<MainWindow*>(&main_)) window->DisableForNewerVersion();
    else main_.setEnabled(false);
  });
}

}  // namespace qz::qt
