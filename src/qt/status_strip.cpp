#include "qt/status_strip.h"

namespace qz::qt {

StatusStrip::StatusStrip(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

void StatusStrip::ShowProgress(const QString& text) { showMessage(text); }

void StatusStrip::ShowFinal(const QString& text) {
  if (text.isEmpty()) clearMessage();
  else showMessage(text);
}

}  // namespace qz::qt
