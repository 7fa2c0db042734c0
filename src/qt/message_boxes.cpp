#include "qt/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QtGlobal>
#include <iostream>

#include "platform/gbk.h"
#include "platform/line_breaks.h"
#include "qt/screen_text.h"

namespace qz::qt {

namespace {

MessageInterceptor& Interceptor() {
  static MessageInterceptor interceptor;
  return interceptor;
}

}  // namespace

int TitleWidth(const QString& title) {
  // The title's text, the window manager's buttons on the title bar (close,
  // with room for two more) and the frame's edges.
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  return metrics.horizontalAdvance(title) + 4 * 32 + 48;
}

void WidenForTitle(QMessageBox& box) {
  // A short text makes a narrow box whose title bar cuts "提示" to "…"; a
  // spacer across the box's grid keeps it wide enough for its title.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                grid->rowCount(), 0, 1, grid->columnCount());
}

namespace {

void ShowBox(const std::string& gbkText, const std::string& gbkTitle, QMessageBox::Icon icon) {
  const std::string title = gbk::toUtf8(gbkTitle);
  const std::string text = gbk::toUtf8(gbkText);
  if (const MessageInterceptor& intercept = Interceptor(); intercept && intercept(title, text)) return;
  if (AutoDismissRequested()) {
    // One line per box, so a script can read the boxes line by line.
    std::cerr << title << ": " << EscapeLineBreaks(text) << std::endl;
    return;
  }
  // No parent: the box has no owner window, as the actions expect; exec()
  // makes it modal and returns when it is closed.
  QMessageBox box(icon, ToScreen(gbkTitle), ToScreen(gbkText), QMessageBox::Ok);
  WidenForTitle(box);
  // Only closing MainWindow ends the program: a box closed while MainWindow
  // is hidden in the tray must not count as the last window closed.
  box.setAttribute(Qt::WA_QuitOnClose, false);
  box.exec();
}

}  // namespace

MessageInterceptor SetMessageInterceptor(MessageInterceptor interceptor) {
  std::swap(Interceptor(), interceptor);
  return interceptor;
}

bool AutoDismissRequested() { return qgetenv("QZDL_AUTO_DISMISS") == "1"; }

void ShowNotice(const std::string& gbkText) {
  static const std::string kTitle = G("提示");
  ShowBox(gbkText, kTitle, QMessageBox::NoIcon);
}

void ShowErrorBox(const std::string& gbkText, const std::string& gbkTitle) {
  // A failure (a lost file, a dropped session, no connection) must not look
  // like the plain notices that report success.
  ShowBox(gbkText, gbkTitle, QMessageBox::Critical);
}

}  // namespace qz::qt
