/*
 * Keeps one progress line and a single-shot hint timer: while the timer runs, new progress is only
 * stored, and HintEnded restores it or clears the bar; ShowFinal stops the timer and drops the
 * stored line.
 */
#include "qt/status_strip.h"

namespace qz::qt {

StatusStrip::StatusStrip(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  hint_.setSingleShot(true);
  hint_.setInterval(kHintMs);
  connect(&hint_, &QTimer::timeout, this, &StatusStrip::HintEnded);
}

void StatusStrip::ShowProgress(const QString& text) {
  progress_ = text;
  if (!hint_.isActive()) showMessage(text);
}

void StatusStrip::ShowFinal(const QString& text) {
  hint_.stop();
  progress_.clear();
  if (text.isEmpty()) clearMessage();
  else showMessage(text);
}

void StatusStrip::ShowHint(const QString& text) {
  hint_.start();
  showMessage(text);
}

void StatusStrip::HintEnded() {
  if (progress_.isEmpty()) clearMessage();
  else showMessage(progress_);
}

}  // namespace qz::qt
