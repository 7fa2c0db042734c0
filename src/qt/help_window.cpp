/*
 * Builds the usage window from the HelpLabels table, one label per entry in table order, then a
 * close button; OpenHelpWindow shows it modally.
 */
#include "qt/help_window.h"

#include <QPushButton>

#include "qt/help_texts.h"

namespace qz::qt {

HelpWindow::HelpWindow(QWidget* owner)
    : SmallWindow(owner, QStringLiteral("VorlixQQ日志下载器 使用说明"), QSize(563, 543)) {
  for (const HelpLabel& label : HelpLabels()) AddLabel(label.name, label.place, QString::fromUtf8(label.text));
  QPushButton* close = AddButton("按钮1", QRect(456, 466, 80, 24), QStringLiteral("关闭"));
  // Closing rejects the dialog, which ends exec().
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void OpenHelpWindow(QWidget* owner) {
  HelpWindow window(owner);
  window.exec();
}

}  // namespace qz::qt
