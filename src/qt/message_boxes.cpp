#include "qt/message_boxes.h"

#include <QMessageBox>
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
  ShowBox(gbkText, gbkTitle, QMessageBox::Information);
}

}  // namespace qz::qt
