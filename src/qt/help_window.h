#pragma once
// HelpWindow: the usage instructions, sixteen labels and a close button.

#include "qt/small_window.h"

namespace qz::qt {

class HelpWindow : public SmallWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner);
};

// Opens HelpWindow modally over `owner`; returns when it has been closed.
void OpenHelpWindow(QWidget* owner);

}  // namespace qz::qt
