#include "qt/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/gbk.h"
#include "qt/hyperlink.h"
#include "qt/icons/program_icon.h"
#include "shell/update_check.h"

namespace qz::ui {

AboutWindow::AboutWindow(QWidget* owner, AppContext& app)
    : SmallWindow(owner, QStringLiteral("关于 VorlixQQ日志下载器"), QSize(331, 134)) {
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("图片框1"));
  picture->setGeometry(3, 9, 32, 32);
  picture->setPixmap(DrawProgramIcon(32));

  AddLabel("标签1", QRect(43, 20, 176, 68),
           QStringLiteral("VorlixQQ空间下载器 v3.2\n\n版权所有 (C) Vorlix 工作室\n\n作者主页："));

  auto* address = new Hyperlink(QString::fromStdString(gbk::toUtf8(app.hosts.PublisherHome())), this);
  address->setObjectName(QStringLiteral("网址"));
  address->setGeometry(101, 61, 200, 24);
  connect(address, &Hyperlink::pressed, this, [&app] { OpenPublisherHome(app); });

  QPushButton* close = AddButton("按钮1", QRect(227, 19, 72, 24), QStringLiteral("关 闭"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void OpenAboutWindow(QWidget* owner, AppContext& app) {
  AboutWindow window(owner, app);
  window.exec();
}

}  // namespace qz::ui
