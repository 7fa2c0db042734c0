/*
 * Builds the fixed-size about dialog from hand-placed children: the drawn program icon, a label
 * painted at a fixed line pitch, a hyperlink to the publisher's home address, and a close button.
 * OpenAboutWindow runs it modally on the stack, so the window lives only until it is closed.
 */
#include "qt/about_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/gbk.h"
#include "qt/hyperlink.h"
#include "qt/icons/icon_drawing.h"
#include "shell/update_check.h"

namespace qz::qt {

namespace {

// A plain-text label whose lines stand 12 pixels apart whatever the font's
// own spacing, so that its fifth line, "作者主页：", sits on the line of the
// address hyperlink placed beside it.
class FixedPitchLabel : public QLabel {
 public:
  FixedPitchLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

 protected:
  // Each line gets its own 12-pixel band, centred in it. The fifth line, index 4, fills 48 to 60
  // in the label, which is 68 to 80 in the window, centred near 74 like the link's band from 61 to
  // 85.
  void paintEvent(QPaintEvent*) override {
    constexpr int kPitch = 12;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList lines = text().split(u'\n');
    for (int i = 0; i < lines.size(); ++i)
      painter.drawText(QRect(0, i * kPitch, width(), kPitch), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }
};

}  // namespace

AboutWindow::AboutWindow(QWidget* owner, AppContext& app)
    : SmallWindow(owner, QStringLiteral("关于 VorlixQQ日志下载器"), QSize(331, 134)) {
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("图片框1"));
  picture->setGeometry(3, 9, 32, 32);
  picture->setPixmap(DrawProgramIcon(32));

  auto* text =
      new FixedPitchLabel(QStringLiteral("VorlixQQ空间下载器 v3.2\n\n版权所有 (C) Vorlix 工作室\n\n作者主页："), this);
  text->setObjectName(QStringLiteral("标签1"));
  text->setGeometry(43, 20, 176, 68);

  // The address comes as GBK and is converted to UTF-8 for the QString.
  auto* address = new Hyperlink(QString::fromStdString(gbk::toUtf8(app.hosts.PublisherHome())), this);
  address->setObjectName(QStringLiteral("网址"));
  address->setGeometry(101, 61, 200, 24);
  // The lambda holds a reference to the context, which must outlive the window; the modal run of
  // OpenAboutWindow ensures that.
  connect(address, &Hyperlink::leftButtonPressed, this, [&app] { OpenPublisherHome(app); });

  QPushButton* close = AddButton("按钮1", QRect(227, 19, 72, 24), QStringLiteral("关 闭"));
  // Rejecting ends exec, so OpenAboutWindow returns.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void OpenAboutWindow(QWidget* owner, AppContext& app) {
  AboutWindow window(owner, app);
  window.exec();
}

}  // namespace qz::qt
