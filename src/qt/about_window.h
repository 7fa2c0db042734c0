#pragma once
// AboutWindow: the program icon, name, rights notice and the publisher home
// page as a hyperlink.

#include "qt/small_window.h"

namespace qz {
struct AppContext;
}

namespace qz::qt {

class AboutWindow : public SmallWindow {
  Q_OBJECT
 public:
  AboutWindow(QWidget* owner, AppContext& app);
};

// Opens AboutWindow modally over `owner`; returns when it has been closed.
void OpenAboutWindow(QWidget* owner, AppContext& app);

}  // namespace qz::qt
