#pragma once
// The program's two kinds of message box. Both can be intercepted, so tests
// and scripted runs never wait for a person to press OK.

#include <functional>
#include <string>

class QMessageBox;
class QString;

namespace qz::qt {

// Sees the title and text (UTF-8) of every box before it would be shown and
// returns true when it has dealt with it; the box is then not shown.
using MessageInterceptor = std::function<bool(const std::string& titleUtf8, const std::string& textUtf8)>;

// Installs `interceptor` (empty: none) and returns the one it replaces.
MessageInterceptor SetMessageInterceptor(MessageInterceptor interceptor);

// Without an interceptor, QZDL_AUTO_DISMISS=1 prints each box to standard
// error as "title: text" (line breaks as \r and \n) and returns at once.
bool AutoDismissRequested();

// A box without owner titled "提示", one OK button, no icon; modal, returns
// when closed.
void ShowNotice(const std::string& gbkText);
// The failure box: the given title, the critical icon, one OK button.
void ShowErrorBox(const std::string& gbkText, const std::string& gbkTitle);

// The width a window needs for `title` to show whole on its title bar.
int TitleWidth(const QString& title);
// Keeps `box` at least that wide, however short its text.
void WidenForTitle(QMessageBox& box);

}  // namespace qz::qt
